#pragma once

#include "platform/core/Owner.h"
#include "platform/core/Value.h"
#include "platform/web/HeldTime.h"
#include "platform/web/PageLimits.h"
#include "platform/web/PageProcess.h"
#include "platform/web/ScriptException.h"
#include "platform/web/ScriptPage.h"
#include "platform/web/shared/HtmlDocument.h"
#include "platform/web/shared/PageMessage.h"
#include "platform/web/shared/ScriptLimits.h"

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace web {

// The script context of one loaded page. The page is parsed and its
// scripts run in a page process of its own (PageProcess), started at the
// first use, so whatever the page does costs that process alone: past a
// bound (PageLimits) the app ends it, the page is gone, and every later
// request fails at once. The process holds the page's globals, the small
// document the page's scripts read (`document.title`, read and written;
// `document.body.scrollHeight`; `location.href`, whose setting asks to
// navigate, as `window.open(url)` does), and the native functions
// installed by name, whose calls come back here. A navigation a script
// asks for is made when the script ends, the last one only, as a browser
// does. A script error, or an evaluation ended by the time limit or the
// memory bound, goes to the exception handler; the page goes on. Main
// thread only. Nothing here waits for the page: the web view loads the
// page and runs its own scripts as it loads (loadLater, runPageScriptLater,
// setUpLater), and the screens' and the terminal's scripts and the page's
// presses once it has loaded (evaluateLater, runOwnScriptLater, through
// WebView::evaluate and WebView::press) are answered on the main run loop,
// which carries the conversation on, so the app goes on meanwhile; the
// app's requests take their turns in the order asked, a process not
// started yet waited for on the run loop. While the page loads, the app's
// evaluation raises "the page is still loading". The time the app's own
// functions take counts in each request's deadline, and a page that has
// held the app in them past its budget (HeldTime) is ended as out of time.
class ScriptContext : public std::enable_shared_from_this<ScriptContext> {
public:
    using Function = std::function<core::Value(const std::vector<core::Value>& args)>;
    using ExceptionHandler = std::function<void(ScriptContext& context, const ScriptException& exception)>;
    // The page's document has come (the blank one when the process ended).
    using Loaded = std::function<void(std::shared_ptr<const HtmlDocument> document)>;
    // A script run without waiting is over (or the process ended).
    using Ran = std::function<void()>;
    // Hears the value of a script run without waiting; unset after an
    // exception (which the exception handler heard) or once the process ended.
    using Evaluated = std::function<void(const core::Value& value)>;
    // Why an app's request made while the page loads is refused.
    static constexpr const char* kStillLoading = "the page is still loading";

    explicit ScriptContext(ScriptPage page = {}, ScriptLimits limits = {},
                           PageLimits pageLimits = PageLimits::fromSettings());
    ~ScriptContext();
    ScriptContext(const ScriptContext&) = delete;
    ScriptContext& operator=(const ScriptContext&) = delete;

    // Installs a native function as the page's global `name`, belonging to
    // `owner`: once the owner is gone a call does nothing and gives an unset
    // value. Its arguments are the texts the page's values describe
    // themselves as (12 gives "12", true "true"), null and undefined no
    // value; an argument the page leaves out is not there. Its result
    // reaches the page as a script value. The page cannot replace, delete
    // or intercept the function (ScriptEngine::setGlobalFunction). An empty
    // function takes it back: the page keeps the name, whose calls then
    // raise an error.
    void setFunction(const std::string& name, core::Owner owner, Function function);
    [[nodiscard]] bool hasFunction(const std::string& name) const;

    // The arguments of the innermost native call running now; empty outside calls.
    [[nodiscard]] const std::vector<core::Value>& currentArguments() const;

    // The app runs script text in the page: recorded now, run in its turn
    // after what was asked before; `evaluated` hears its value (unset after
    // an exception) on the main run loop, while this context lives.
    void evaluateLater(const std::string& script, Evaluated evaluated);
    // The scripts the app evaluated, in order.
    [[nodiscard]] const std::vector<std::string>& evaluatedScripts() const { return scripts_; }
    // One of the page's own scripts once it has loaded (a button's onclick,
    // a "javascript:" link), run as evaluateLater runs the app's; not recorded.
    void runOwnScriptLater(const std::string& script, Evaluated evaluated);

    // The page's title as its scripts left it.
    [[nodiscard]] const std::string& documentTitle() const { return page_.title; }
    // The address of the page this context belongs to, as location.href
    // gives it: where the page came from, or the place in it it moved to since.
    [[nodiscard]] const std::string& address() const { return page_.address; }
    // The page moved to another address without another page coming (a
    // place in it): location.href gives it from now on.
    void setAddress(std::string address) { page_.address = std::move(address); }
    // The address the page's process was loaded with: the only page whose
    // scripts call through this context. Nothing the page does changes it,
    // so what the page may be given is decided on it alone.
    [[nodiscard]] const std::string& loadedAddress() const { return loadedAddress_; }

    // Parses the page's bytes in the page process without waiting: the
    // process is taken from the app's pool (PageProcessPool) as it comes,
    // and `loaded` hears the document on the main run loop, while this
    // context lives; the blank document when the process ended instead.
    // The load's time starts: until loadFinished(), the page's work (this
    // and its scripts) may take no more than the load deadline together.
    void loadLater(const std::string& html, Loaded loaded);
    // Runs one of the page's own scripts without waiting; `ran` hears when
    // it is over, on the main run loop, while this context lives. Its
    // errors go to the exception handler; the navigation it asked for is
    // made when it ends.
    void runPageScriptLater(const std::string& script, const std::string& sourceUrl, Ran ran);
    // Sets the page's document up in its process without waiting, unless
    // a script did already; `done` hears when it is, while this context lives.
    void setUpLater(Ran done);
    // Whether a load or a script run without waiting is under way.
    [[nodiscard]] bool isBusy() const { return acquiring_ || (process_ && process_->isExchanging()); }
    // Whether the page is still loading: from its load until loadFinished(),
    // unless its process ended. The app's requests are refused meanwhile,
    // as kStillLoading.
    [[nodiscard]] bool isStillLoading() const { return loadLeft_ && !hasEnded(); }
    // The page's own scripts have run: each request has its own deadline
    // only, and the app's requests asked meanwhile go out.
    void loadFinished();
    // The page is left while it loads: its process ends, and nobody hears of it.
    void stop();
    // Whether the page's process was ended, and why ("the page ran out of time").
    [[nodiscard]] bool hasEnded() const { return process_ && process_->hasEnded(); }
    [[nodiscard]] std::string endReason() const;
    // The page process's id while it runs; -1 before it starts and after.
    [[nodiscard]] int processId() const { return process_ ? process_->pid() : -1; }

    // Raises an exception in the page.
    void raise(ScriptException exception);
    void setExceptionHandler(ExceptionHandler handler) { handler_ = std::move(handler); }
    // The last exception raised, if any.
    [[nodiscard]] const std::optional<ScriptException>& exception() const { return exception_; }
    // How many exceptions were raised: a script raised one when the count
    // grew while it ran.
    [[nodiscard]] std::size_t exceptionCount() const { return exceptionCount_; }

private:
    struct Installed {
        core::Owner owner;
        Function function;
    };
    // A request of the app's, made without waiting, in its turn.
    struct Asked {
        PageMessage message;
        // The function it calls, which an exception names; empty for a script.
        std::string name;
        Evaluated evaluated;
    };
    using Clock = std::chrono::steady_clock;

    // The page's process, once it was taken (acquire).
    PageProcess& process();
    // Has the process, from the app's pool without waiting when it is not
    // there yet; `then` runs once it is, after what waited for it before.
    void acquire(std::function<void()> then);
    // The process came from the pool (or could not start without one).
    void acquired(std::unique_ptr<PageProcess> process);
    // Asks the page without waiting, in turn (evaluateLater).
    void ask(PageMessage message, std::string name, Evaluated evaluated);
    // Sends the next request asked, once nothing else is under way.
    void askNext();
    // The request asked cannot be made: it hears why on the run loop.
    void refuse(Asked asked, const std::string& why);
    // Defines the functions installed since the page was set up: asked
    // before anything else.
    void askDefinitions();
    // What the page answered to the definition of `name`.
    void definedAs(const std::string& name, const std::optional<ResultReply>& answer);
    // One request of the page process, within `deadline`; `answered` hears
    // the Result while this lives (nothing once the process ended).
    void requestLater(const PageMessage& message, std::chrono::milliseconds deadline, PageProcess::Answered answered);
    // Answers the page's calls as a request without waiting meets them.
    [[nodiscard]] PageProcess::CallHandler laterCallHandler();
    // A request without waiting is over: its time is the load's, while it loads.
    void spendLater(bool answered);
    void runSteps(std::shared_ptr<std::vector<PageMessage>> steps, std::size_t next, Ran done);
    // Makes the navigation the page's scripts asked for, once the outermost request is over.
    void navigateAsAsked();
    // The document, kept as the page's; the blank one, the process ended, when there is none.
    [[nodiscard]] std::shared_ptr<const HtmlDocument> documentOf(std::optional<HtmlDocument> document);
    // The Result a request without waiting answered, read strictly; nothing,
    // the process ended, when it is none.
    [[nodiscard]] std::optional<ResultReply> resultFrom(const std::optional<PageMessage>& answer);
    // The request's deadline: the script deadline, within the load's time left.
    [[nodiscard]] std::chrono::milliseconds allowedTime() const;
    core::Value outcome(const std::optional<ResultReply>& result, const std::string& name);
    PageMessage answerCall(const CallReply& call);
    // Answers the page's call, counting the time in the app's own function
    // against the page's budget.
    PageMessage answerTimed(const CallReply& call);
    core::Value runHost(const std::string& name, const std::vector<core::Value>& args);
    core::Value runNative(const std::string& name, const std::vector<core::Value>& args);
    // The process ended: the page hears it once.
    void processEnded(const std::string& name);
    // The app's watch may end the process while nothing is asked of it: the page hears that too.
    void hearIdleEnd();

    ScriptPage page_;
    const std::string loadedAddress_;
    ScriptLimits limits_;
    PageLimits pageLimits_;
    std::unique_ptr<PageProcess> process_;
    bool setUp_ = false;
    bool endReported_ = false;
    int depth_ = 0;
    std::optional<std::string> pendingNavigation_;
    // The load's time left, while it loads.
    std::optional<std::chrono::milliseconds> loadLeft_;
    // Waiting for the pool's process, and what runs once it comes.
    bool acquiring_ = false;
    std::vector<std::function<void()>> waitingForProcess_;
    // The app's requests made without waiting, in order; the first is
    // under way while `asking_`.
    std::deque<Asked> asked_;
    bool asking_ = false;
    // The app's time in its own functions, for this page.
    HeldTime held_;
    // Calls of the page being answered now, one inside another.
    int answering_ = 0;
    std::map<std::string, Installed> functions_;
    // The names the page process has a function of the app under.
    std::set<std::string> defined_;
    // The names installed since the page was set up, not defined there yet.
    std::vector<std::string> undefined_;
    std::vector<std::vector<core::Value>> callStack_;
    std::vector<std::string> scripts_;
    ExceptionHandler handler_;
    std::optional<ScriptException> exception_;
    std::size_t exceptionCount_ = 0;
};

} // namespace web
