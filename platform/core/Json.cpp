/*
 * Reads JSON text into Values and writes Values back out as compact JSON. parseJson drives the
 * library's event parser with a ValueBuilder, which keeps a stack of open lists and objects. Each
 * new value goes into the container on top of the stack, or becomes the root when none is open,
 * and a parse error or too deep a nesting marks the build failed. writeJson walks a Value
 * recursively and escapes texts itself; data is written as Base64 text, images and models as their
 * description.
 */
#include "platform/core/Json.h"

#include "platform/core/Base64.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <vector>

namespace core {

namespace {

// An optional minus sign and decimal digits only: an integer as JSON writes it.
bool isWholeNumberText(std::string_view text)
{
    // The sign is stripped before the emptiness check, so a lone "-" fails. "-12" passes, while
    // "1.0" and "1e3" do not and stay reals.
    if (!text.empty() && text.front() == '-') {
        text.remove_prefix(1);
    }
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// Builds Values straight from the parser's events, so a document is read
// in one pass and keeps its keys in document order.
class ValueBuilder : public nlohmann::json_sax<nlohmann::json> {
public:
    bool null() override { return put(Value::null()); }
    bool boolean(bool flag) override { return put(Value(flag)); }
    bool number_integer(number_integer_t number) override { return put(Value(static_cast<std::int64_t>(number))); }
    bool number_unsigned(number_unsigned_t number) override
    {
        // Values above INT64_MAX, up to 18446744073709551615, would go negative as int64, so their
        // decimal digits are kept instead.
        if (number > static_cast<number_unsigned_t>(INT64_MAX)) {
            return put(Value::wideInteger(std::to_string(number)));
        }
        return put(Value(static_cast<std::int64_t>(number)));
    }
    bool number_float(number_float_t number, const string_t& written) override
    {
        // The parser reads an integer beyond 64 bits as a real; its digits are kept.
        if (isWholeNumberText(written)) {
            return put(Value::wideInteger(written));
        }
        return put(Value(number));
    }
    bool string(string_t& text) override { return put(Value(std::move(text))); }
    // Returning false stops the parse, so a document with binary values yields nothing.
    bool binary(binary_t&) override { return false; }

    bool start_object(std::size_t count) override
    {
        if (!enter()) {
            return false;
        }
        auto dictionary = makeDictionary();
        // An all-ones count means the size is unknown, so space is reserved only for a known
        // count.
        if (count != static_cast<std::size_t>(-1)) {
            dictionary->reserve(count);
        }
        Value value(dictionary);
        // The container is put before its frame is pushed, so it lands in its parent (or becomes
        // the root); values that come later go in through the new frame.
        put(value);
        stack_.push_back(Frame{value, {}, true});
        return true;
    }
    bool key(string_t& key) override
    {
        // The key waits in the top frame until the next put uses it.
        stack_.back().key = std::move(key);
        return true;
    }
    bool end_object() override
    {
        // After the pop, put goes back to the enclosing container.
        stack_.pop_back();
        return true;
    }
    bool start_array(std::size_t count) override
    {
        if (!enter()) {
            return false;
        }
        auto list = makeList();
        if (count != static_cast<std::size_t>(-1)) {
            list->reserve(count);
        }
        Value value(list);
        put(value);
        stack_.push_back(Frame{value, {}, false});
        return true;
    }
    bool end_array() override
    {
        stack_.pop_back();
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override
    {
        // The flag is set so that result gives nothing even when a root was already built.
        failed_ = true;
        return false;
    }

    [[nodiscard]] std::optional<Value> result() const
    {
        if (failed_ || !hasRoot_) {
            return std::nullopt;
        }
        return root_;
    }

private:
    struct Frame {
        Value container;
        std::string key;
        bool isObject;
    };

    // Refuses a list or object that would nest deeper than the bound.
    bool enter()
    {
        // The stack holds the open containers, so with kJsonMaxDepth of them open, one more list
        // or object fails the parse.
        if (stack_.size() >= kJsonMaxDepth) {
            failed_ = true;
            return false;
        }
        return true;
    }

    bool put(Value value)
    {
        if (stack_.empty()) {
            root_ = std::move(value);
            hasRoot_ = true;
            return true;
        }
        auto& frame = stack_.back();
        if (frame.isObject) {
            frame.container.dictionary()->set(frame.key, std::move(value));
        } else {
            frame.container.list()->append(std::move(value));
        }
        return true;
    }

    std::vector<Frame> stack_;
    Value root_;
    bool hasRoot_ = false;
    bool failed_ = false;
};

void writeText(std::string& out, const std::string& text)
{
    out += '"';
    for (unsigned char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        default:
            if (c < 0x20) {
                char buffer[8];
                std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
                out += buffer;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    out += '"';
}

void write(std::string& out, const Value& value)
{
    switch (value.kind()) {
    case Value::Kind::Unset:
    case Value::Kind::Null: out += "null"; return;
    case Value::Kind::Text: writeText(out, value.text()); return;
    case Value::Kind::Integer: out += std::to_string(value.integer()); return;
    case Value::Kind::Boolean: out += value.boolean() ? "true" : "false"; return;
    case Value::Kind::Real: {
        // A wide integer kept from parsing is written back as its own digits, unquoted.
        if (value.isWideInteger()) {
            out += value.stringValue();
            return;
        }
        const double number = value.real();
        // NaN and infinities have no JSON form.
        if (!std::isfinite(number)) {
            out += "null";
            return;
        }
        char buffer[64];
        // to_chars writes the shortest form that reads back to the same double, which fits easily
        // in 64 bytes.
        auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
        out.append(buffer, result.ptr);
        return;
    }
    case Value::Kind::Data: writeText(out, base64Encode(value.data())); return;
    case Value::Kind::Date: out += Value(value.date().seconds).stringValue(); return;
    case Value::Kind::List: {
        out += '[';
        bool first = true;
        for (const auto& item : *value.list()) {
            if (!first) {
                out += ',';
            }
            first = false;
            write(out, item);
        }
        out += ']';
        return;
    }
    case Value::Kind::Dictionary: {
        out += '{';
        bool first = true;
        for (const auto& [key, item] : *value.dictionary()) {
            if (!first) {
                out += ',';
            }
            first = false;
            writeText(out, key);
            out += ':';
            write(out, item);
        }
        out += '}';
        return;
    }
    case Value::Kind::Image:
    // Images and models become a quoted text of their description.
    case Value::Kind::Model: writeText(out, value.object()->description()); return;
    }
}

} // namespace

std::optional<Value> parseJson(std::string_view text)
{
    // The reader takes a NUL byte for the end of the input; JSON text never
    // holds one (inside texts it is escaped), so one anywhere is a failure.
    if (text.find('\0') != std::string_view::npos) {
        return std::nullopt;
    }
    ValueBuilder builder;
    // Strict parsing fails on anything but whitespace after the top-level value.
    const bool ok = nlohmann::json::sax_parse(text.begin(), text.end(), &builder, nlohmann::json::input_format_t::json,
                                              /*strict=*/true);
    if (!ok) {
        return std::nullopt;
    }
    return builder.result();
}

std::string writeJson(const Value& value)
{
    std::string out;
    write(out, value);
    return out;
}

} // namespace core
