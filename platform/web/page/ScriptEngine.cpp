#include "platform/web/page/ScriptEngine.h"

#include "platform/core/Json.h"
#include "platform/core/Text.h"

#include <JavaScriptCore/JavaScript.h>

#include <cmath>
#include <exception>
#include <string_view>
#include <utility>

// Two functions the library exports without declaring them in its public
// headers: the watchdog that ends a long evaluation, and the machine's
// memory figures.
extern "C" {
using ZentivoShouldTerminate = bool (*)(JSContextRef context, void* data);
JS_EXPORT void JSContextGroupSetExecutionTimeLimit(JSContextGroupRef group, double limit,
                                                   ZentivoShouldTerminate callback, void* data);
JS_EXPORT JSObjectRef JSGetMemoryUsageStatistics(JSContextRef context);
}

namespace web {

namespace {

using Clock = std::chrono::steady_clock;

// How often the watchdog looks at a running evaluation.
constexpr double kWatchSeconds = 0.02;

// UTF-8 to UTF-16; a byte that starts no valid sequence becomes U+FFFD.
std::u16string utf16(std::string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const int length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        char32_t code = length == 1 ? c : length == 2 ? c & 0x1F : length == 3 ? c & 0x0F : c & 0x07;
        bool valid = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        valid = valid && code >= kLeast[length] && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
        if (!valid) {
            out += u'\uFFFD';
            ++i;
            continue;
        }
        i += static_cast<std::size_t>(length);
        if (code < 0x10000) {
            out += static_cast<char16_t>(code);
            continue;
        }
        code -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (code >> 10));
        out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
    }
    return out;
}

// A script string as UTF-8; a lone surrogate becomes U+FFFD.
std::string utf8(JSStringRef string)
{
    const JSChar* units = JSStringGetCharactersPtr(string);
    const std::size_t length = JSStringGetLength(string);
    std::string out;
    out.reserve(length);
    for (std::size_t i = 0; i < length; ++i) {
        char32_t code = units[i];
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < length && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            code = 0x10000 + ((code - 0xD800) << 10) + (units[++i] - 0xDC00);
        } else if (code >= 0xD800 && code <= 0xDFFF) {
            code = 0xFFFD;
        }
        core::text::appendUtf8(out, code);
    }
    return out;
}

// A script string made from UTF-8, released with the holder.
class ScriptString {
public:
    explicit ScriptString(std::string_view text)
    {
        const std::u16string units = utf16(text);
        string_ = JSStringCreateWithCharacters(reinterpret_cast<const JSChar*>(units.data()), units.size());
    }
    ~ScriptString() { JSStringRelease(string_); }
    ScriptString(const ScriptString&) = delete;
    ScriptString& operator=(const ScriptString&) = delete;
    [[nodiscard]] JSStringRef get() const { return string_; }

private:
    JSStringRef string_;
};

// The value's text as the script's String() gives it; nothing when that throws.
std::optional<std::string> describe(JSContextRef context, JSValueRef value, JSValueRef* exception)
{
    JSStringRef string = JSValueToStringCopy(context, value, exception);
    if (!string) {
        return std::nullopt;
    }
    std::string text = utf8(string);
    JSStringRelease(string);
    return text;
}

core::Value fromNumber(double number)
{
    if (!std::isfinite(number)) {
        return core::Value(std::isnan(number) ? "NaN" : number > 0 ? "Infinity" : "-Infinity");
    }
    constexpr double kExact = 9007199254740992.0; // 2^53: every integer up to it is exact
    if (std::trunc(number) == number && std::fabs(number) <= kExact) {
        return core::Value(static_cast<std::int64_t>(number));
    }
    return core::Value(number);
}

core::Value toValue(JSContextRef context, JSValueRef value)
{
    switch (JSValueGetType(context, value)) {
    case kJSTypeUndefined:
    case kJSTypeSymbol: return {};
    case kJSTypeNull: return core::Value::null();
    case kJSTypeBoolean: return core::Value(JSValueToBoolean(context, value));
    case kJSTypeNumber: return fromNumber(JSValueToNumber(context, value, nullptr));
    case kJSTypeString:
    case kJSTypeBigInt: {
        JSValueRef ignored = nullptr;
        auto text = describe(context, value, &ignored);
        return text ? core::Value(std::move(*text)) : core::Value();
    }
    case kJSTypeObject: break;
    }
    if (JSObjectIsFunction(context, JSValueToObject(context, value, nullptr))) {
        return {};
    }
    JSValueRef ignored = nullptr;
    JSStringRef json = JSValueCreateJSONString(context, value, 0, &ignored);
    if (!json) {
        return {};
    }
    const std::string text = utf8(json);
    JSStringRelease(json);
    auto parsed = core::parseJson(text);
    return parsed ? std::move(*parsed) : core::Value();
}

// A script's outcome as the app takes it: an object (a list or a
// dictionary) is nothing to the app, and is not written out.
core::Value outcomeOf(JSContextRef context, JSValueRef value)
{
    if (!value || JSValueGetType(context, value) == kJSTypeObject) {
        return {};
    }
    return toValue(context, value);
}

JSValueRef toScript(JSContextRef context, const core::Value& value)
{
    switch (value.kind()) {
    case core::Value::Kind::Null: return JSValueMakeNull(context);
    case core::Value::Kind::Text: {
        const ScriptString text(value.text());
        return JSValueMakeString(context, text.get());
    }
    case core::Value::Kind::Integer:
    case core::Value::Kind::Real: return JSValueMakeNumber(context, value.real());
    case core::Value::Kind::Boolean: return JSValueMakeBoolean(context, value.boolean());
    case core::Value::Kind::List:
    case core::Value::Kind::Dictionary: {
        const ScriptString json(core::writeJson(value));
        JSValueRef made = JSValueMakeFromJSONString(context, json.get());
        return made ? made : JSValueMakeUndefined(context);
    }
    default: return JSValueMakeUndefined(context);
    }
}

JSValueRef makeError(JSContextRef context, const std::string& message)
{
    JSValueRef text = toScript(context, core::Value(message));
    return JSObjectMakeError(context, 1, &text, nullptr);
}

JSValueRef property(JSContextRef context, JSObjectRef object, const char* name)
{
    const ScriptString key(name);
    return JSObjectGetProperty(context, object, key.get(), nullptr);
}

} // namespace

// The machine, its global object, and the watch kept on the evaluation
// running now.
struct ScriptEngine::Machine {
    ScriptLimits limits;
    JSContextGroupRef group = nullptr;
    JSGlobalContextRef context = nullptr;
    JSClassRef nativeClass = nullptr;
    // The engine's own Object.defineProperty, taken before any page script
    // could replace it.
    JSObjectRef defineProperty = nullptr;
    // The outermost evaluation or call running now: when it started, the
    // time native functions took since, and what ended it early.
    int depth = 0;
    Clock::time_point started;
    Clock::duration inNatives{};
    int nativeDepth = 0;
    std::optional<std::string> endedBecause;
    // A native function is doing the host's own work (reading its
    // arguments, running, making its result or its error), which no page
    // code runs in. The watch ends nothing then: the engine's functions
    // called there would take the ending for an exception of their own and
    // drop it, so the script would go on as though the call had returned.
    bool inHost = false;

    [[nodiscard]] JSObjectRef global() const { return JSContextGetGlobalObject(context); }

    // The evaluation has run too long or holds too much: it ends.
    std::optional<std::string> overLimit() const
    {
        const auto ran = Clock::now() - started - inNatives;
        if (ran >= limits.time) {
            return "the script ran over " + std::to_string(limits.time.count()) + " ms";
        }
        JSObjectRef statistics = JSGetMemoryUsageStatistics(context);
        const double held = JSValueToNumber(context, property(context, statistics, "heapCapacity"), nullptr) +
                            JSValueToNumber(context, property(context, statistics, "extraMemorySize"), nullptr);
        if (held > static_cast<double>(limits.memoryBytes)) {
            return "the page's scripts hold over " + std::to_string(limits.memoryBytes >> 20) + " MB";
        }
        return std::nullopt;
    }

    void watch() { JSContextGroupSetExecutionTimeLimit(group, kWatchSeconds, &Machine::shouldTerminate, this); }

    static bool shouldTerminate(JSContextRef, void* data)
    {
        auto& machine = *static_cast<Machine*>(data);
        if (auto reason = machine.inHost ? std::nullopt : machine.overLimit()) {
            machine.endedBecause = std::move(reason);
            return true;
        }
        machine.watch(); // another period
        return false;
    }

    // Runs `step` as the outermost evaluation or inside one; its exception
    // as text, with the reason when the watch ended it.
    template <typename Step>
    Result run(Step step)
    {
        if (depth++ == 0) {
            started = Clock::now();
            inNatives = {};
            endedBecause.reset();
        }
        const bool wasInHost = std::exchange(inHost, false); // the app's evaluation inside a native is page code
        JSValueRef exception = nullptr;
        JSValueRef value = step(&exception);
        inHost = wasInHost;
        --depth;
        if (!exception) {
            return {outcomeOf(context, value), std::nullopt};
        }
        JSValueRef ignored = nullptr;
        std::string text = describe(context, exception, &ignored).value_or("uncaught exception");
        if (endedBecause && depth == 0) {
            text += " (" + *endedBecause + ")";
        }
        return {{}, std::move(text)};
    }

    // One native call's host work, from reading the arguments to making the
    // result: its time is not the page's, and the watch waits until it ends.
    // An object argument's text comes from the page's own toString, which is
    // page code like any other.
    class HostWork {
    public:
        explicit HostWork(Machine& machine)
            : machine_(machine), wasInHost_(std::exchange(machine.inHost, true)), entered_(Clock::now())
        {
            ++machine_.nativeDepth;
        }
        ~HostWork()
        {
            if (--machine_.nativeDepth == 0) {
                machine_.inNatives += Clock::now() - entered_ - inPage_;
            }
            machine_.inHost = wasInHost_;
        }
        HostWork(const HostWork&) = delete;
        HostWork& operator=(const HostWork&) = delete;

        std::optional<std::string> describe(JSContextRef context, JSValueRef value, JSValueRef* exception)
        {
            if (!JSValueIsObject(context, value)) {
                return web::describe(context, value, exception);
            }
            machine_.inHost = false;
            const auto began = Clock::now();
            auto text = web::describe(context, value, exception);
            inPage_ += Clock::now() - began;
            machine_.inHost = true;
            return text;
        }

    private:
        Machine& machine_;
        bool wasInHost_;
        Clock::time_point entered_;
        Clock::duration inPage_{};
    };

    static JSValueRef callNative(JSContextRef context, JSObjectRef function, JSObjectRef, std::size_t count,
                                 const JSValueRef arguments[], JSValueRef* exception)
    {
        auto* slot = static_cast<std::pair<Machine*, Native>*>(JSObjectGetPrivate(function));
        if (!slot) {
            return JSValueMakeUndefined(context);
        }
        HostWork host(*slot->first);
        std::vector<core::Value> described;
        for (std::size_t i = 0; i < count; ++i) {
            if (JSValueIsUndefined(context, arguments[i]) || JSValueIsNull(context, arguments[i])) {
                described.push_back(toValue(context, arguments[i])); // no value
                continue;
            }
            auto text = host.describe(context, arguments[i], exception);
            if (!text) {
                return nullptr;
            }
            described.emplace_back(std::move(*text));
        }
        // A copy: the native may replace itself.
        const Native native = slot->second;
        core::Value result;
        std::optional<std::string> failure;
        try {
            result = native(described);
        } catch (const std::exception& error) {
            failure = error.what();
        } catch (...) {
            failure = "unknown failure";
        }
        if (failure) {
            *exception = makeError(context, *failure);
            return nullptr;
        }
        return toScript(context, result);
    }

    static void finalizeNative(JSObjectRef function)
    {
        delete static_cast<std::pair<Machine*, Native>*>(JSObjectGetPrivate(function));
    }

    JSObjectRef makeFunction(Native native)
    {
        return JSObjectMake(context, nativeClass, new std::pair<Machine*, Native>(this, std::move(native)));
    }
};

ScriptEngine::ScriptEngine(ScriptLimits limits) : machine_(std::make_unique<Machine>())
{
    machine_->limits = limits;
    machine_->group = JSContextGroupCreate();
    machine_->context = JSGlobalContextCreateInGroup(machine_->group, nullptr);
    JSClassDefinition definition = kJSClassDefinitionEmpty;
    definition.className = "NativeFunction";
    definition.callAsFunction = &Machine::callNative;
    definition.finalize = &Machine::finalizeNative;
    machine_->nativeClass = JSClassCreate(&definition);
    const ScriptString takeDefine("Object.defineProperty");
    JSValueRef define = JSEvaluateScript(machine_->context, takeDefine.get(), nullptr, nullptr, 1, nullptr);
    machine_->defineProperty = define ? JSValueToObject(machine_->context, define, nullptr) : nullptr;
    if (machine_->defineProperty) {
        JSValueProtect(machine_->context, machine_->defineProperty);
    }
    machine_->watch();
}

ScriptEngine::~ScriptEngine()
{
    if (machine_->defineProperty) {
        JSValueUnprotect(machine_->context, machine_->defineProperty);
    }
    JSGlobalContextRelease(machine_->context);
    JSContextGroupRelease(machine_->group);
    JSClassRelease(machine_->nativeClass);
}

ScriptEngine::Result ScriptEngine::evaluate(const std::string& script, const std::string& sourceUrl)
{
    const ScriptString text(script);
    const ScriptString source(sourceUrl);
    return machine_->run([&](JSValueRef* exception) {
        return JSEvaluateScript(machine_->context, text.get(), nullptr, sourceUrl.empty() ? nullptr : source.get(), 1,
                                exception);
    });
}

ScriptEngine::Result ScriptEngine::call(const std::string& name, const std::vector<core::Value>& args)
{
    JSContextRef context = machine_->context;
    const ScriptString key(name);
    if (!JSObjectHasProperty(context, machine_->global(), key.get())) {
        return {{}, "ReferenceError: Can't find variable: " + name};
    }
    return machine_->run([&](JSValueRef* exception) -> JSValueRef {
        JSValueRef found = JSObjectGetProperty(context, machine_->global(), key.get(), exception);
        if (*exception) {
            return nullptr;
        }
        JSObjectRef function = JSValueIsObject(context, found) ? JSValueToObject(context, found, nullptr) : nullptr;
        if (!function || !JSObjectIsFunction(context, function)) {
            *exception = makeError(context, name + " is not a function");
            return nullptr;
        }
        std::vector<JSValueRef> values;
        values.reserve(args.size());
        for (const auto& arg : args) {
            values.push_back(toScript(context, arg));
        }
        return JSObjectCallAsFunction(context, function, nullptr, values.size(), values.data(), exception);
    });
}

bool ScriptEngine::setGlobalFunction(const std::string& name, Native native)
{
    JSContextRef context = machine_->context;
    const ScriptString key(name);
    if (!native) {
        return JSObjectDeleteProperty(context, machine_->global(), key.get(), nullptr);
    }
    if (!machine_->defineProperty) {
        return false;
    }
    // The descriptor has no prototype, so nothing the page put on
    // Object.prototype ("get", "set", "writable") is read as part of it; and
    // defining, unlike assigning, calls no setter the page left on the name.
    JSObjectRef descriptor = JSObjectMake(context, nullptr, nullptr);
    JSObjectSetPrototype(context, descriptor, JSValueMakeNull(context));
    // Every attribute is named: a property the page made configurable keeps
    // those left out, so a page could otherwise delete or replace the function.
    const ScriptString value("value");
    JSObjectSetProperty(context, descriptor, value.get(), machine_->makeFunction(std::move(native)),
                        kJSPropertyAttributeNone, nullptr);
    for (const auto& [attribute, set] : {std::pair{"enumerable", true}, {"writable", false}, {"configurable", false}}) {
        const ScriptString key(attribute);
        JSObjectSetProperty(context, descriptor, key.get(), JSValueMakeBoolean(context, set), kJSPropertyAttributeNone,
                            nullptr);
    }
    const JSValueRef arguments[] = {machine_->global(), JSValueMakeString(context, key.get()), descriptor};
    JSValueRef exception = nullptr;
    (void)JSObjectCallAsFunction(context, machine_->defineProperty, nullptr, 3, arguments, &exception);
    return exception == nullptr;
}

ScriptEngine::Result ScriptEngine::runWithHost(const std::string& setUp,
                                               const std::vector<std::pair<std::string, Native>>& host)
{
    JSContextRef context = machine_->context;
    return machine_->run([&](JSValueRef* exception) -> JSValueRef {
        const ScriptString text(setUp);
        JSValueRef made = JSEvaluateScript(context, text.get(), nullptr, nullptr, 1, exception);
        if (*exception) {
            return nullptr;
        }
        JSObjectRef function = JSValueToObject(context, made, exception);
        if (!function || !JSObjectIsFunction(context, function)) {
            *exception = makeError(context, "the set-up script is not a function");
            return nullptr;
        }
        JSObjectRef natives = JSObjectMake(context, nullptr, nullptr);
        JSObjectSetPrototype(context, natives, JSValueMakeNull(context));
        for (const auto& [name, native] : host) {
            const ScriptString key(name);
            JSObjectSetProperty(context, natives, key.get(), machine_->makeFunction(native),
                                kJSPropertyAttributeReadOnly | kJSPropertyAttributeDontDelete, nullptr);
        }
        JSValueRef argument = natives;
        return JSObjectCallAsFunction(context, function, nullptr, 1, &argument, exception);
    });
}

} // namespace web
