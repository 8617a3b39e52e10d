/*
 * Runs a page's scripts in a page process of its own and answers that process's calls back into
 * the app. A context takes its process from the pool at first need (acquire), holding what needs
 * it meanwhile, and sets the page's document and the app's functions up in it (setUpLater). It
 * then sends the load, the page's scripts and the app's queued requests, the last strictly one at
 * a time through asked_ and askNext. During an exchange the page's calls come through
 * laterCallHandler to runHost or runNative, timed against the held-time budget. loadLeft_ and
 * depth_ decide each request's deadline, a navigation the page asks for waits until the outermost
 * request is over, and the process's end is reported once, through processEnded.
 */
#include "platform/web/ScriptContext.h"

#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "platform/web/PageProcessPool.h"
#include "platform/web/shared/PageTitle.h"
#include "platform/web/shared/ValueCodec.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <utility>

namespace web {

namespace {

// Sets up the page's `document`, `location` and `window` over the host's
// functions, which the page does not see.
constexpr const char* kDocument = R"js((function (host) {
    'use strict';
    var global = globalThis;
    function go(url) {
        if (url !== undefined) {
            host.navigate(url);
        }
    }
    var location = {
        assign: go,
        replace: go,
        toString: function () { return host.address(); }
    };
    Object.defineProperty(location, 'href', {
        get: function () { return host.address(); },
        set: go,
        enumerable: true
    });
    var body = {};
    Object.defineProperty(body, 'scrollHeight', {
        get: function () { return Number(host.scrollHeight()); },
        enumerable: true
    });
    var document = { body: body };
    Object.defineProperty(document, 'title', {
        get: function () { return host.title(); },
        set: function (title) { host.setTitle(title); },
        enumerable: true
    });
    Object.defineProperty(document, 'location', {
        get: function () { return location; },
        set: go,
        enumerable: true
    });
    Object.defineProperty(global, 'document', { value: document, enumerable: true });
    Object.defineProperty(global, 'location', {
        get: function () { return location; },
        set: go,
        enumerable: true
    });
    Object.defineProperty(global, 'window', { value: global, enumerable: true });
    global.open = function (url) {
        go(url);
        return null;
    };
}))js";

// The first argument's text; "undefined" when the page passed none.
std::string firstText(const std::vector<core::Value>& args)
{
    return args.empty() ? std::string("undefined") : args.front().text();
}

// The functions of the page's document that come back here.
const char* const kHostFunctions[] = {"address", "title", "setTitle", "scrollHeight", "navigate"};

// The document script comes first and the five host names after it, in kHostFunctions order;
// runHost dispatches on the same names when the page calls back.
PageMessage setUpMessage()
{
    PageMessage message{PageMessage::Kind::Setup, {kDocument}};
    for (const char* name : kHostFunctions) {
        message.fields.emplace_back(name);
    }
    return message;
}

// The parser reads no more of a page than its bound.
PageMessage loadMessage(const std::string& address, const std::string& html)
{
    // A page longer than the bound is sent cut to its first kMaxBytes bytes, so the process is
    // never handed more than its parser reads.
    return {PageMessage::Kind::Load, {address, html.substr(0, std::min(html.size(), HtmlDocument::kMaxBytes))}};
}

} // namespace

// loadedAddress_ reads page_.address after page_ was moved into; this works only because page_ is
// declared first and so initialised first.
ScriptContext::ScriptContext(ScriptPage page, ScriptLimits limits, PageLimits pageLimits)
    : page_(std::move(page)), loadedAddress_(page_.address), limits_(limits), pageLimits_(pageLimits)
{
}

ScriptContext::~ScriptContext() = default;

// Dereferences process_ unchecked: it is reached only from continuations that acquire runs once
// process_ is set.
PageProcess& ScriptContext::process() { return *process_; }

std::string ScriptContext::endReason() const
{
    // Empty before a process exists; processEnded falls back to a generic reason on the empty
    // text.
    return process_ ? PageProcess::describe(process_->endReason()) : std::string();
}

void ScriptContext::loadLater(const std::string& html, Loaded loaded)
{
    // Set at once, not when the process comes, so isStillLoading already refuses app requests made
    // while the pool is still being waited for.
    loadLeft_ = pageLimits_.loadDeadline;
    // The page's bytes are moved along, not copied: a page is megabytes.
    acquire([this, message = loadMessage(loadedAddress_, html), loaded = std::move(loaded)]() mutable {
        process().loadLater(std::move(message), pageLimits_.loadDeadline, laterCallHandler(),
                            core::whileAlive(weak_from_this(), [this, loaded](std::optional<HtmlDocument> document) {
                                // The load's exchange time is taken off loadLeft_ before `loaded`
                                // runs, so the page scripts started from it get only what is left.
                                spendLater(document.has_value());
                                loaded(documentOf(std::move(document)));
                            }));
    });
}

void ScriptContext::acquire(std::function<void()> then)
{
    if (process_) {
        then();
        return;
    }
    // Each caller's continuation is kept in order; acquiring_ lets only the first one ask the
    // pool.
    waitingForProcess_.push_back(std::move(then));
    if (acquiring_) {
        return; // it runs once the process asked for comes
    }
    auto* pool = PageProcessPool::current();
    if (!pool) {
        core::Log::line("script context: no page process pool: the page cannot start");
        // Handed to acquired like a pooled process, so the continuations waiting for it still run,
        // here synchronously.
        acquired(PageProcess::notStarted(pageLimits_, limits_));
        return;
    }
    acquiring_ = true;
    pool->take(pageLimits_, limits_, weak_from_this(), [this](std::unique_ptr<PageProcess> process) {
        // stop() clears acquiring_; the process that comes afterwards is dropped when this
        // callback returns.
        if (!acquiring_) {
            return; // the page was left meanwhile: the process ends unused
        }
        acquiring_ = false;
        acquired(std::move(process));
    });
}

void ScriptContext::acquired(std::unique_ptr<PageProcess> process)
{
    // process_ is set before the continuations run, so any acquire they call takes the fast path;
    // std::exchange empties the list first, so nothing is appended to the list being walked.
    process_ = std::move(process);
    hearIdleEnd();
    for (auto& then : std::exchange(waitingForProcess_, {})) {
        then();
    }
}

void ScriptContext::loadFinished()
{
    // Clearing loadLeft_ lifts the load cap and ends isStillLoading; askNext then sends anything
    // left queued.
    loadLeft_.reset();
    askNext();
}

void ScriptContext::evaluateLater(const std::string& script, Evaluated evaluated)
{
    // Only the app's evaluations are recorded; runOwnScriptLater sends the same message
    // unrecorded. The empty name means exceptions from it name no function.
    scripts_.push_back(script);
    ask({PageMessage::Kind::Evaluate, {script, {}}}, {}, std::move(evaluated));
}

void ScriptContext::runOwnScriptLater(const std::string& script, Evaluated evaluated)
{
    ask({PageMessage::Kind::Evaluate, {script, {}}}, {}, std::move(evaluated));
}

void ScriptContext::ask(PageMessage message, std::string name, Evaluated evaluated)
{
    Asked asked{std::move(message), std::move(name), std::move(evaluated)};
    // Refused through the run loop, so `evaluated` never runs inside the caller's own call.
    if (isStillLoading()) {
        // The page works on its load: the app's request does not wait for it.
        refuse(std::move(asked), kStillLoading);
        return;
    }
    asked_.push_back(std::move(asked));
    askNext();
}

void ScriptContext::refuse(Asked asked, const std::string& why)
{
    core::RunLoop::main().post(core::whileAlive(weak_from_this(), [this, asked = std::move(asked), why] {
        // Once the process ended, processEnded reports it to the page once, and later refusals add
        // no second report.
        if (hasEnded()) {
            processEnded(asked.name);
        } else {
            raise({asked.name, why});
        }
        if (asked.evaluated) {
            // The unset value is what an Evaluated hears for any failure.
            asked.evaluated({});
        }
    }));
}

void ScriptContext::askNext()
{
    // One request in flight at a time: asking_ covers the app's own, isBusy the pool wait and any
    // other exchange (a load, a page script, a setup step).
    if (asked_.empty() || asking_ || isBusy() || isStillLoading()) {
        return; // it goes out when what is under way is over
    }
    if (hasEnded()) {
        // Each hears it on the run loop; the page hears of the end once.
        while (!asked_.empty()) {
            refuse(std::move(asked_.front()), {});
            asked_.pop_front();
        }
        return;
    }
    if (!process_ || !setUp_) {
        // Started and set up on the run loop; nothing here waits for either.
        acquire([this] { setUpLater([this] { askNext(); }); });
        return;
    }
    // Definitions go to the front of asked_, so front() below is a Define whenever functions were
    // installed since setup.
    askDefinitions();
    asking_ = true;
    requestLater(asked_.front().message, allowedTime(), [this](std::optional<PageMessage> answer) {
        // The navigation asked for may replace the page, and this context with it.
        const auto keep = shared_from_this();
        asking_ = false;
        Asked asked = std::move(asked_.front());
        // Popped before `evaluated` runs, so a request it asks for queues behind the rest and is
        // sent by the askNext below.
        asked_.pop_front();
        const auto result = resultFrom(answer);
        if (asked.message.kind == PageMessage::Kind::Define) {
            definedAs(asked.name, result);
        }
        // A Define's reply is judged by definedAs alone; passing it through outcome would raise a
        // script exception for it.
        const core::Value value =
            asked.message.kind == PageMessage::Kind::Define ? core::Value() : outcome(result, asked.name);
        // The navigation is made before `evaluated` hears the value.
        navigateAsAsked();
        if (asked.evaluated) {
            asked.evaluated(value);
        }
        askNext();
    });
}

void ScriptContext::runPageScriptLater(const std::string& script, const std::string& sourceUrl, Ran ran)
{
    if (!setUp_) {
        // Runs setup first and re-enters; the script bypasses asked_, so isStillLoading does not
        // hold it back.
        setUpLater([this, script, sourceUrl, ran = std::move(ran)] { runPageScriptLater(script, sourceUrl, ran); });
        return;
    }
    requestLater({PageMessage::Kind::Evaluate, {script, sourceUrl}}, allowedTime(),
                 [this, ran = std::move(ran)](std::optional<PageMessage> answer) {
                     (void)outcome(resultFrom(answer), {});
                     navigateAsAsked();
                     ran();
                 });
}

void ScriptContext::stop()
{
    // Nothing was taken or asked for: there is nothing to end.
    if (!process_ && !acquiring_) {
        return;
    }
    // Set before end(), so the whenEnded callback that end() may trigger reaches processEnded and
    // reports nothing.
    endReported_ = true; // the page was left: nobody is told
    acquiring_ = false;
    waitingForProcess_.clear();
    if (process_) {
        process_->end(PageProcess::End::Broken);
    }
}

void ScriptContext::requestLater(const PageMessage& message, std::chrono::milliseconds deadline,
                                 PageProcess::Answered answered)
{
    // The message is copied into the continuation because acquire may run it later, after the
    // caller's reference is gone.
    acquire([this, message, deadline, answered = std::move(answered)]() mutable {
        process().exchangeLater(message, deadline, laterCallHandler(),
                                core::whileAlive(weak_from_this(), [this, answered = std::move(answered)](
                                                                       std::optional<PageMessage> answer) {
                                    spendLater(answer.has_value());
                                    answered(std::move(answer));
                                }));
    });
}

PageProcess::CallHandler ScriptContext::laterCallHandler()
{
    return [this](const CallReply& call) {
        // The app's function may close the page: this lives until it returns.
        const auto keep = shared_from_this();
        // depth_ marks that a page call is being answered: allowedTime drops the load cap and
        // navigateAsAsked holds its navigation while it is above zero.
        ++depth_;
        PageMessage answer = answerTimed(call);
        --depth_;
        return answer;
    };
}

void ScriptContext::spendLater(bool answered)
{
    // The page's own work, from when its process was ready.
    if (loadLeft_ && depth_ == 0 && answered) {
        *loadLeft_ -= process().lastExchangeTime();
    }
}

void ScriptContext::setUpLater(Ran done)
{
    if (setUp_) {
        done();
        return;
    }
    setUp_ = true;
    auto steps = std::make_shared<std::vector<PageMessage>>(std::vector<PageMessage>{setUpMessage()});
    for (const auto& [name, installed] : functions_) {
        // The insert skips names already defined, so a function installed before setup is defined
        // once, here.
        if (defined_.insert(name).second) {
            steps->push_back({PageMessage::Kind::Define, {name}});
        }
    }
    // The step list is shared so each step's callback carries it on without copying it.
    runSteps(std::move(steps), 0, std::move(done));
}

void ScriptContext::runSteps(std::shared_ptr<std::vector<PageMessage>> steps, std::size_t next, Ran done)
{
    // An ended process skips the remaining steps, but `done` still runs so its caller goes on.
    if (next == steps->size() || hasEnded()) {
        done();
        return;
    }
    const PageMessage step = (*steps)[next];
    requestLater(step, allowedTime(),
                 [this, steps = std::move(steps), next, done = std::move(done)](std::optional<PageMessage> answer) {
                     if (!answer) {
                         // A missing answer reports the end; the next call then sees hasEnded and
                         // finishes.
                         processEnded({});
                     }
                     runSteps(steps, next + 1, done);
                 });
}

std::optional<ResultReply> ScriptContext::resultFrom(const std::optional<PageMessage>& answer)
{
    if (!answer) {
        return std::nullopt;
    }
    auto result = ResultReply::read(*answer);
    if (!result) {
        core::Log::line("script context: the page's process answered with no result");
        // A reply that is no Result ends the process as Broken; the caller gets nothing and treats
        // it as the process having ended.
        process().end(PageProcess::End::Broken);
    }
    return result;
}

std::shared_ptr<const HtmlDocument> ScriptContext::documentOf(std::optional<HtmlDocument> document)
{
    if (document) {
        page_.title = PageTitle::capped(document->title());
        return std::make_shared<const HtmlDocument>(std::move(*document));
    }
    // No document means the process ended: it is reported, and `loaded` hears a blank document.
    processEnded({});
    return std::make_shared<const HtmlDocument>();
}

std::chrono::milliseconds ScriptContext::allowedTime() const
{
    auto allowed = pageLimits_.scriptDeadline;
    // The load cap holds only for outermost requests: with a 10000 ms script deadline and 3800 ms
    // of load left the deadline is 3800 ms; with -200 ms left it is clamped to 0.
    if (loadLeft_ && depth_ == 0) {
        allowed = std::min(allowed, *loadLeft_);
    }
    return std::max(allowed, std::chrono::milliseconds(0));
}

void ScriptContext::navigateAsAsked()
{
    // runHost overwrites pendingNavigation_, so only the last navigation a script asked for is
    // made.
    if (depth_ > 0 || !pendingNavigation_) {
        return;
    }
    const std::string url = std::move(*pendingNavigation_);
    // Cleared before the call, so a navigation asked for from within navigate is kept, not erased
    // afterwards.
    pendingNavigation_.reset();
    if (page_.navigate && !hasEnded()) {
        // A copy: the navigation may replace the page, and this context with it.
        const auto navigate = page_.navigate;
        navigate(url);
    }
}

PageMessage ScriptContext::answerTimed(const CallReply& call)
{
    const auto started = Clock::now();
    // answering_ counts nested calls, so only the outermost one adds its time; an inner call's
    // time is already inside it.
    ++answering_;
    PageMessage answer = answerCall(call);
    --answering_;
    const auto now = Clock::now();
    if (answering_ == 0 && held_.add(now, now - started) && process_ && !process_->hasEnded()) {
        core::Log::line("script context: the page has held the app in its functions past its budget");
        // When held_.add returns true, the process is ended as out of time, unless it already
        // ended.
        process_->end(PageProcess::End::Time);
    }
    return answer;
}

PageMessage ScriptContext::answerCall(const CallReply& call)
{
    try {
        const core::Value value =
            call.space == PageMessage::kHostSpace ? runHost(call.name, call.args) : runNative(call.name, call.args);
        return {PageMessage::Kind::Answer, {PageMessage::kValue, ValueCodec::encode(value)}};
    } catch (const std::exception& error) {
        // A std::exception's text becomes the page's exception; anything else propagates to the
        // caller.
        return {PageMessage::Kind::Answer, {PageMessage::kException, error.what()}};
    }
}

core::Value ScriptContext::runHost(const std::string& name, const std::vector<core::Value>& args)
{
    // The getters return values; setTitle, navigate and any unknown name give the unset value.
    if (name == "address") {
        return core::Value(page_.address);
    }
    if (name == "title") {
        return core::Value(page_.title);
    }
    if (name == "setTitle") {
        page_.title = PageTitle::capped(firstText(args));
    } else if (name == "scrollHeight") {
        return core::Value(page_.scrollHeight ? page_.scrollHeight() : 0.0);
    } else if (name == "navigate") {
        // The navigation is only recorded here; navigateAsAsked makes it once the outermost
        // request is over.
        pendingNavigation_ = firstText(args);
    }
    return {};
}

void ScriptContext::setFunction(const std::string& name, core::Owner owner, Function function)
{
    if (!function) {
        // defined_ keeps the name, so the page can still call it; runNative then throws.
        functions_.erase(name);
        return;
    }
    functions_.insert_or_assign(name, Installed{std::move(owner), std::move(function)});
    // The page is set up with it, when a script first runs (a context no
    // script runs in starts no process); once it is, the function is
    // defined before the next request goes out, which nothing waits for here.
    if (setUp_ && !defined_.contains(name)) {
        undefined_.push_back(name);
    }
}

void ScriptContext::askDefinitions()
{
    std::vector<std::string> names;
    for (auto& name : std::exchange(undefined_, {})) {
        // Also drops a name listed twice in undefined_ from being installed twice.
        if (defined_.insert(name).second) {
            names.push_back(std::move(name));
        }
    }
    // Pushing in reverse keeps the install order at the front: names a, b push b then a, so a is
    // asked first.
    for (auto name = names.rbegin(); name != names.rend(); ++name) {
        asked_.push_front({{PageMessage::Kind::Define, {*name}}, *name, {}});
    }
}

void ScriptContext::definedAs(const std::string& name, const std::optional<ResultReply>& answer)
{
    // A false answer means the page kept the name for itself; this is logged only.
    if (answer && !answer->exception && !answer->value.boolean()) {
        core::Log::line("script context: the page keeps " + name + " for itself; the app's function is not there");
    }
    if (!answer) {
        processEnded(name);
    }
}

bool ScriptContext::hasFunction(const std::string& name) const { return functions_.contains(name); }

core::Value ScriptContext::runNative(const std::string& name, const std::vector<core::Value>& args)
{
    auto found = functions_.find(name);
    if (found == functions_.end()) {
        // The page keeps the name of a function the app took back.
        throw std::runtime_error(name + ": not offered by the app any more");
    }
    // A copy: the function may replace itself while it runs.
    const Installed installed = found->second;
    // Pushed so currentArguments sees these arguments while the function runs; every exit path
    // below pops it again.
    callStack_.push_back(args);
    core::Value result;
    try {
        // result stays the unset Value when the owner is gone and the function is not called.
        installed.owner.run([&] { result = installed.function(callStack_.back()); });
    } catch (const std::exception& error) {
        callStack_.pop_back();
        throw std::runtime_error(name + ": " + error.what());
    } catch (...) {
        // No error of the page's making: the program's own stop (a screen
        // whose layout cannot be used) goes on up to the program's top.
        callStack_.pop_back();
        throw;
    }
    callStack_.pop_back();
    return result;
}

const std::vector<core::Value>& ScriptContext::currentArguments() const
{
    static const std::vector<core::Value> none;
    // A static empty vector, so a reference can be returned outside calls.
    return callStack_.empty() ? none : callStack_.back();
}

core::Value ScriptContext::outcome(const std::optional<ResultReply>& result, const std::string& name)
{
    // No result means the process ended; an exception is raised and gives the unset value, like
    // the ended case.
    if (!result) {
        processEnded(name);
        return {};
    }
    if (result->exception) {
        raise({name, *result->exception});
        return {};
    }
    return result->value;
}

void ScriptContext::hearIdleEnd()
{
    // Bound to this context's lifetime, so an end coming after the context is gone reaches nobody.
    process_->whenEnded(core::whileAlive(weak_from_this(), [this] { processEnded({}); }));
}

void ScriptContext::processEnded(const std::string& name)
{
    // endReported_ makes this a single report, whether it comes from a request, a refusal, setup
    // or the idle watch.
    if (endReported_) {
        return;
    }
    endReported_ = true;
    const std::string reason = endReason().empty() ? "the page's process ended" : endReason();
    raise({name, reason});
    if (page_.ended) {
        // A copy: the handler may replace the page and this context with it.
        const auto ended = page_.ended;
        ended(reason);
    }
}

void ScriptContext::raise(ScriptException exception)
{
    // Recorded and counted even with no handler, so exceptionCount can tell whether a script
    // raised.
    exception_ = exception;
    ++exceptionCount_;
    if (!handler_) {
        core::Log::line("script exception: " + exception.message);
        return;
    }
    // A copy: the handler may install another one.
    const ExceptionHandler handler = handler_;
    handler(*this, exception);
}

} // namespace web
