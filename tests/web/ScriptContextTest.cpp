/*
 * Tests how a ScriptContext joins a page's scripts to the app: functions the app installs with
 * setFunction, values crossing both ways, refusals while the page loads, owners that go away,
 * failures that reach the exception handler, protection of the app's names, the page's document,
 * location and window, and limits on running time and memory. The fixture gives each test a
 * context whose handler collects messages in exceptions_, and record() installs functions that log
 * each call into calls_. Scripts run through evaluateInPage and runOnPage, and queued work is
 * pumped with runUntilDone.
 */
#include "platform/web/ScriptContext.h"
#include "platform/core/Log.h"
#include "platform/core/Owner.h"
#include "platform/web/PageProcessPool.h"
#include "platform/web/ScriptCall.h"
#include "tests/support/PageAnswers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using core::Value;
using uitest::evaluateInPage;
using uitest::runOnPage;
using Strings = std::vector<std::string>;

class ScriptContextTest : public testing::Test {
protected:
    // Only context_ gets this handler here; a test that builds its own context must call
    // handleExceptions on it, or its failures go to the log instead.
    void SetUp() override { handleExceptions(*context_); }

    // Bounds of the page's process far past the engine's own limits, so
    // that on a busy machine the engine's limits end a script first.
    static web::PageLimits farBounds()
    {
        // Every other bound keeps its default; only the script deadline is widened.
        web::PageLimits bounds;
        bounds.scriptDeadline = std::chrono::seconds(60);
        return bounds;
    }

    void handleExceptions(web::ScriptContext& context)
    {
        // The handler captures this, so messages from any context it is set on land in this
        // fixture's exceptions_, in the order they were raised.
        context.setExceptionHandler(
            [this](web::ScriptContext&, const web::ScriptException& e) { exceptions_.push_back(e.message); });
    }

    // Installs `name`, recording the arguments of every call.
    void record(const std::string& name, Value answer = {})
    {
        // Installed with core::Owner::none(), so unlike the owned function in
        // AFunctionWhoseOwnerIsGoneDoesNothing it stays callable for the whole test.
        context_->setFunction(name, core::Owner::none(), [this, name, answer](const std::vector<Value>& args) {
            std::string call = name + "(";
            for (std::size_t i = 0; i < args.size(); ++i) {
                call += (i ? ", " : "") + (args[i].isText() ? args[i].text() : args[i].isNull() ? "<null>" : "<none>");
            }
            calls_.push_back(call + ")");
            // The answer is captured by value and returned on every call; the default Value{}
            // reaches the page as undefined.
            return answer;
        });
    }

    // The app's pool, which the page takes its process from; it outlives the page.
    const web::PageProcessPool pool_;
    // How long a script may run is ScriptContextLimits' business: these
    // scripts have all the time a busy machine needs to finish.
    const std::shared_ptr<web::ScriptContext> context_ = std::make_shared<web::ScriptContext>(
        web::ScriptPage{}, web::ScriptLimits{std::chrono::milliseconds(uitest::kCompletionMs)}, farBounds());
    Strings exceptions_;
    Strings calls_;
};

TEST_F(ScriptContextTest, APageScriptCallsNativeFunctionsWithArgumentsDescribedAsTexts)
{
    record("showShopGood");
    record("shareFunc");
    record("loginArea");

    runOnPage(*context_, R"(
        showShopGood(12);
        shareFunc('{"title":"春"}', true, {title: 'x'}, 1.5, null);
        loginArea();
        showShopGood(undefined);
    )");

    EXPECT_EQ(calls_, (Strings{"showShopGood(12)", "shareFunc({\"title\":\"春\"}, true, [object Object], 1.5, <null>)",
                               "loginArea()", "showShopGood(<none>)"}));
    EXPECT_TRUE(exceptions_.empty());
}

TEST_F(ScriptContextTest, ANativeFunctionsResultReachesThePageAsAScriptValue)
{
    // A value the native returns, paired with the "typeof value" text the page builds from it.
    struct Case {
        Value answer;
        const char* seen;
    };
    const auto list = Value::newList();
    // The script adds 1 to numbers, so Value(12) yielding "number 13" shows it arrived as a number
    // and not as the text "12"; Value::null() shows as "object null" and Value() as undefined.
    for (const Case& c : {Case{Value("1"), "string 1"}, Case{Value(12), "number 13"}, Case{Value(2.5), "number 3.5"},
                          Case{Value(true), "boolean true"}, Case{Value::null(), "object null"},
                          Case{Value(), "undefined undefined"}}) {
        // Setting isApp again replaces the previous case's function; c is captured by reference
        // and stays valid because the loop's list lives until the loop ends.
        context_->setFunction("isApp", core::Owner::none(), [&c](const std::vector<Value>&) { return c.answer; });
        const Value seen =
            evaluateInPage(*context_, "var r = isApp(); typeof r + ' ' + (typeof r === 'number' ? r + 1 : String(r))");
        EXPECT_EQ(seen, Value(c.seen)) << c.seen;
    }
    EXPECT_TRUE(exceptions_.empty());
}

TEST_F(ScriptContextTest, TheAppReadsScriptValuesAsItsOwn)
{
    EXPECT_EQ(evaluateInPage(*context_, "6 * 7"), Value(42));
    EXPECT_EQ(evaluateInPage(*context_, "0.5 + 1"), Value(1.5));
    EXPECT_EQ(evaluateInPage(*context_, "'春' + \"\\u0041\""), Value("春A"));
    EXPECT_EQ(evaluateInPage(*context_, "1 < 2"), Value(true));
    EXPECT_TRUE(evaluateInPage(*context_, "null").isNull());
    EXPECT_TRUE(evaluateInPage(*context_, "var x = 1").isUnset());
    EXPECT_TRUE(evaluateInPage(*context_, "(function () {})").isUnset());
    // The app uses texts, numbers and truths of a page: anything else is nothing.
    EXPECT_TRUE(evaluateInPage(*context_, "({title: '活动', count: 2, tags: ['a']})").isUnset());
    // A list of 10000 lists is not a text, a number or a truth, so it too gives nothing.
    EXPECT_TRUE(evaluateInPage(*context_, "var a = []; for (var i = 0; i < 1e4; i++) a.push([]); a").isUnset());
    // 64 << 10 is 65536 characters, and a text of exactly that length comes back whole.
    EXPECT_EQ(evaluateInPage(*context_, "'x'.repeat(64 << 10)"), Value(std::string(64 << 10, 'x')));
    // One character more, 65537, and the app gets nothing, so 65536 is the longest text it takes
    // back.
    EXPECT_TRUE(evaluateInPage(*context_, "'x'.repeat((64 << 10) + 1)").isUnset());
    EXPECT_TRUE(exceptions_.empty());
    EXPECT_FALSE(context_->hasEnded());
    // Counts the eleven evaluations above, those whose result came back unset included.
    EXPECT_EQ(context_->evaluatedScripts().size(), 11u);
}

TEST_F(ScriptContextTest, TheAppCallsAPageFunctionWithScriptValues)
{
    runOnPage(*context_, "function getInfoDetail(token) { window.seen = typeof token + ':' + token; return 7; }");
    // As a screen calls it (ZQWebPageVC::runScriptCall): its arguments written as script strings.
    EXPECT_EQ(evaluateInPage(*context_, web::scriptCallText("getInfoDetail", {"abc"})), Value(7));
    EXPECT_EQ(evaluateInPage(*context_, "window.seen"), Value("string:abc"));
    // A number written straight into the script reaches the function as a number.
    EXPECT_EQ(evaluateInPage(*context_, "getInfoDetail(2)"), Value(7));
    // The page set window.seen, so the bare name seen reads the same global.
    EXPECT_EQ(evaluateInPage(*context_, "seen"), Value("number:2"));
}

// From its load until loadFinished() the page works on its own: an app's
// request is refused at once as "the page is still loading" (between two
// steps of the load, too, when nothing is asked of the page's process), and
// answered once the load has finished.
TEST_F(ScriptContextTest, WhileThePageLoadsTheAppsRequestsAreRefused)
{
    // This test needs a context it loads itself, so it does not use context_, and it installs the
    // handler that SetUp only gave context_.
    auto page = std::make_shared<web::ScriptContext>(
        web::ScriptPage{}, web::ScriptLimits{std::chrono::milliseconds(uitest::kCompletionMs)}, farBounds());
    handleExceptions(*page);
    bool loaded = false;
    page->loadLater("<p>x</p>", [&](std::shared_ptr<const web::HtmlDocument>) { loaded = true; });
    // runUntilDone pumps queued work until the load's callback has run, and the test stops if that
    // never happens.
    ASSERT_TRUE(uitest::runUntilDone([&] { return loaded; }));
    // The callback having run does not end the loading state; only loadFinished() does.
    ASSERT_TRUE(page->isStillLoading());

    // A refused request yields nothing and reports exactly one exception, with the kStillLoading
    // message.
    EXPECT_TRUE(evaluateInPage(*page, "1 + 1").isUnset());
    EXPECT_EQ(exceptions_, (Strings{web::ScriptContext::kStillLoading}));

    page->loadFinished();
    EXPECT_FALSE(page->isStillLoading());
    EXPECT_EQ(evaluateInPage(*page, "1 + 1"), Value(2));
    // Still one: the answered request after loadFinished() raised nothing new.
    EXPECT_EQ(exceptions_.size(), 1U);
}

TEST_F(ScriptContextTest, AFunctionWhoseOwnerIsGoneDoesNothing)
{
    // Any shared object can serve as the owner; resetting the last reference below is what makes
    // it gone.
    auto screen = std::make_shared<int>(0);
    int calls = 0;
    context_->setFunction("closeWin", screen, [&calls](const std::vector<Value>&) {
        ++calls;
        return Value(1);
    });
    EXPECT_EQ(evaluateInPage(*context_, "closeWin()"), Value(1));
    screen.reset();
    // Once the owner is gone the name is still a function for the page, but calling it yields
    // undefined without running the callback.
    EXPECT_EQ(evaluateInPage(*context_, "typeof closeWin() + ' ' + typeof closeWin"), Value("undefined function"));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(exceptions_.empty());
}

TEST_F(ScriptContextTest, EachCallSeesItsOwnArgumentsAndAScriptAskedInOneTakesItsTurn)
{
    Strings seen;
    context_->setFunction("inner", core::Owner::none(), [&](const std::vector<Value>&) {
        seen.push_back("inner " + context_->currentArguments().at(0).text());
        return Value();
    });
    context_->setFunction("outer", core::Owner::none(), [&](const std::vector<Value>&) {
        // The app's function asks the page again: after the script under way.
        context_->evaluateLater("inner('b')", [&](const Value&) { seen.push_back("inner answered"); });
        // currentArguments() gives the arguments of the call under way, so outer sees 'a' and not
        // the queued call's 'b'.
        seen.push_back("outer " + context_->currentArguments().at(0).text());
        return Value();
    });

    (void)evaluateInPage(*context_, "outer('a')");

    // The queued script runs only when work is pumped, so the test waits for all three entries.
    ASSERT_TRUE(uitest::runUntilDone([&] { return seen.size() == 3; }));
    EXPECT_EQ(seen, (Strings{"outer a", "inner b", "inner answered"}));
    // With no call under way, no arguments remain.
    EXPECT_TRUE(context_->currentArguments().empty());
}

// A script that must fail, with the message the handler must receive for it.
struct FailingScript {
    const char* script;
    const char* expectedMessage;
};

class ScriptContextFailure : public ScriptContextTest, public testing::WithParamInterface<FailingScript> {};

TEST_P(ScriptContextFailure, GoesToTheHandlerAndGivesNoValue)
{
    // The native's std::runtime_error reaches the page as a script Error whose message is prefixed
    // by the function's name, giving "Error: orderPay: no order".
    context_->setFunction("orderPay", core::Owner::none(),
                          [](const std::vector<Value>&) -> Value { throw std::runtime_error("no order"); });
    context_->setFunction("closeWin", core::Owner::none(), [](const std::vector<Value>&) { return Value(1); });
    // Passing nullptr removes closeWin before the page has ever used it, so calling it is a
    // ReferenceError, unlike AFunctionTakenBackOnceThePageHadItRaisesWhenCalled.
    context_->setFunction("closeWin", core::Owner::none(), nullptr);

    EXPECT_TRUE(evaluateInPage(*context_, GetParam().script).isUnset());

    EXPECT_EQ(exceptions_, Strings{GetParam().expectedMessage});
    // exception() keeps the last exception after the handler has been called.
    ASSERT_TRUE(context_->exception());
    EXPECT_EQ(context_->exception()->message, GetParam().expectedMessage);
    EXPECT_TRUE(context_->currentArguments().empty());
    // The page goes on.
    EXPECT_EQ(evaluateInPage(*context_, "1 + 1"), Value(2));
}

// Six failures: an unknown name, a throwing native, a removed native, access through the undefined
// document.body.style, a syntax error, and a thrown object whose own toString throws, which
// reduces the message to "uncaught exception".
INSTANTIATE_TEST_SUITE_P(
    UnknownThrowingRemovedBroken, ScriptContextFailure,
    testing::Values(FailingScript{"shareFunc('{}')", "ReferenceError: Can't find variable: shareFunc"},
                    FailingScript{"orderPay()", "Error: orderPay: no order"},
                    FailingScript{"closeWin()", "ReferenceError: Can't find variable: closeWin"},
                    FailingScript{"document.body.style.color = 'red'", "TypeError: undefined is not an object"},
                    FailingScript{"if (", "SyntaxError: Unexpected end of script"},
                    FailingScript{"throw {toString: function () { throw 1; }}", "uncaught exception"}));

TEST_F(ScriptContextTest, AFunctionTakenBackOnceThePageHadItRaisesWhenCalled)
{
    record("closeWin", Value(1));
    ASSERT_EQ(evaluateInPage(*context_, "closeWin()"), Value(1));

    // This time the page has already called closeWin, and the removal comes afterwards.
    context_->setFunction("closeWin", core::Owner::none(), nullptr);

    // The delete cannot drop the name, as the name-protection test below shows, so the call
    // reaches the removed function and raises rather than giving a ReferenceError.
    EXPECT_TRUE(evaluateInPage(*context_, "delete closeWin; closeWin()").isUnset());
    EXPECT_EQ(exceptions_, Strings{"Error: closeWin: not offered by the app any more"});
    // Only the call made before the removal reached the recorder.
    EXPECT_EQ(calls_, Strings{"closeWin()"});
}

TEST_F(ScriptContextTest, APageCatchesTheFailureOfANativeFunction)
{
    context_->setFunction("orderPay", core::Owner::none(),
                          [](const std::vector<Value>&) -> Value { throw std::runtime_error("no order"); });
    // A caught failure's e.message lacks the "Error: " prefix the handler would see, and a caught
    // failure never reaches the handler.
    EXPECT_EQ(evaluateInPage(*context_, "try { orderPay(); 'paid' } catch (e) { e.message }"),
              Value("orderPay: no order"));
    EXPECT_TRUE(exceptions_.empty());
}

TEST_F(ScriptContextTest, ACallTooLargeToSendRaisesAnErrorThePageCatchesAndThePageGoesOn)
{
    record("isApp", Value("1"));
    // One call has 70000 arguments; the other passes a text of 2 << 20, which is 2097152
    // characters.
    const char* calls[] = {
        "Reflect.apply(isApp, null, new Array(70000))",
        "isApp('x'.repeat(2 << 20))",
    };
    for (const char* call : calls) {
        SCOPED_TRACE(call);
        EXPECT_EQ(evaluateInPage(*context_, std::string("try { ") + call + "; 'sent' } catch (e) { 'caught' }"),
                  Value("caught"));
        EXPECT_EQ(evaluateInPage(*context_, "1+1"), Value(2));
        // Only these two isApp() calls reach the native, so neither oversized call ran it.
        EXPECT_EQ(evaluateInPage(*context_, "isApp()"), Value("1"));
    }
    EXPECT_FALSE(context_->hasEnded());
    EXPECT_EQ(calls_, Strings(2, "isApp()"));
    EXPECT_TRUE(exceptions_.empty());
}

TEST_F(ScriptContextTest, AnUnknownFunctionTheAppCallsGoesToTheHandler)
{
    EXPECT_TRUE(evaluateInPage(*context_, web::scriptCallText("isActivity", {"1"})).isUnset());
    ASSERT_TRUE(context_->exception());
    EXPECT_EQ(context_->exception()->message, "ReferenceError: Can't find variable: isActivity");
    EXPECT_EQ(exceptions_, Strings{"ReferenceError: Can't find variable: isActivity"});
}

TEST(ScriptContextWithoutHandler, LogsTheExceptionAndKeepsIt)
{
    // Declared before the context, so under C++ destruction order the pool outlives it.
    const web::PageProcessPool pool;
    const auto context = std::make_shared<web::ScriptContext>();
    core::Log::startCapture();
    (void)evaluateInPage(*context, "callPhone()");
    const bool logged = core::Log::contains("Can't find variable: callPhone");
    core::Log::stopCapture();

    EXPECT_TRUE(logged);
    ASSERT_TRUE(context->exception());
}

TEST_F(ScriptContextTest, FunctionMayReplaceItselfWhileRunning)
{
    context_->setFunction("loginArea", core::Owner::none(), [this](const std::vector<Value>&) {
        context_->setFunction("loginArea", core::Owner::none(),
                              [](const std::vector<Value>&) { return Value("second"); });
        return Value("first");
    });

    EXPECT_EQ(evaluateInPage(*context_, "loginArea() + ' ' + loginArea()"), Value("first second"));
}

TEST_F(ScriptContextTest, NativeFunctionsReplaceWhatThePageHadUnderTheirNames)
{
    runOnPage(*context_, "function isToken() { return 'the page\\'s'; }");
    EXPECT_EQ(evaluateInPage(*context_, "isToken('abc')"), Value("the page's"));
    // Installing a native under a name the page had used replaces the page's own function.
    context_->setFunction("isToken", core::Owner::none(), [](const std::vector<Value>&) { return Value("native"); });
    EXPECT_EQ(evaluateInPage(*context_, "isToken('abc')"), Value("native"));
}

TEST_F(ScriptContextTest, ThePageCannotDeleteOrReplaceTheAppsFunctionWhateverItHadMadeOfTheName)
{
    // Four states the page may leave the name in before the app installs it: an accessor, a plain
    // assignment, a writable and configurable data property, and nothing at all.
    const char* before[] = {
        "Object.defineProperty(globalThis, 'isToken',"
        "  {get: function () { return function () { return 'page'; }; }, set: function () {}, configurable: true});",
        "globalThis.isToken = function () { return 'page'; };",
        "Object.defineProperty(globalThis, 'isToken', {value: 1, writable: true, configurable: true});",
        "",
    };
    for (const char* script : before) {
        SCOPED_TRACE(script);
        // A fresh context for each state, so no earlier state carries over.
        const auto context = std::make_shared<web::ScriptContext>();
        runOnPage(*context, script);
        context->setFunction("isToken", core::Owner::none(), [](const std::vector<Value>&) { return Value("app"); });
        // Each attempt is wrapped in try, so a throwing attempt does not keep the later ones from
        // running.
        runOnPage(*context,
                  "try { delete globalThis.isToken; } catch (e) {}"
                  "try { isToken = function () { return 'page'; }; } catch (e) {}"
                  "try { Object.defineProperty(globalThis, 'isToken', {value: 2}); } catch (e) {}"
                  "try { Object.defineProperty(globalThis, 'isToken', {get: function () {}}); } catch (e) {}");

        EXPECT_EQ(evaluateInPage(*context, "isToken()"), Value("app"));
        // The app's function is a plain data property that cannot be written or reconfigured,
        // whatever the page did first.
        EXPECT_EQ(evaluateInPage(*context, "var d = Object.getOwnPropertyDescriptor(globalThis, 'isToken');"
                                           "[d.writable, d.configurable, typeof d.get].join()"),
                  Value("false,false,undefined"));
    }
}

TEST(ScriptContextPage, ThePagesDocumentLocationAndWindow)
{
    const web::PageProcessPool pool;
    Strings asked;
    double height = 480;
    const auto context =
        std::make_shared<web::ScriptContext>(web::ScriptPage{"http://127.0.0.1:8080/active/index.html",
                                                             "新春活动",
                                                             [&] { return height; },
                                                             [&](const std::string& url) { asked.push_back(url); },
                                                             {}});

    EXPECT_EQ(evaluateInPage(*context, "document.title"), Value("新春活动"));
    // scrollHeight calls the height callback each time it is read, so the change to 960.5 below
    // shows at once.
    EXPECT_EQ(evaluateInPage(*context, "document.body.scrollHeight"), Value(480));
    height = 960.5;
    EXPECT_EQ(evaluateInPage(*context, "document.body.scrollHeight"), Value(960.5));
    EXPECT_EQ(evaluateInPage(*context, "location.href + ' ' + window.location"),
              Value("http://127.0.0.1:8080/active/index.html http://127.0.0.1:8080/active/index.html"));
    EXPECT_EQ(evaluateInPage(*context, "window === this && window.document === document"), Value(true));

    runOnPage(*context, "document.title = '抽奖 ' + 2;");
    // A title the page sets is what documentTitle() reports.
    EXPECT_EQ(context->documentTitle(), "抽奖 2");
    EXPECT_EQ(evaluateInPage(*context, "document.title"), Value("抽奖 2"));

    // Each address reaches navigate as written, relative ones unresolved; the window.open() with
    // no address adds nothing.
    for (const char* script : {"location.href = 'tq:order';", "window.location = '../rules.html';",
                               "location.assign('tq://point');", "document.location.href = 'member.html';",
                               "var opened = window.open('http://example.com/'); window.open();"}) {
        runOnPage(*context, script);
    }
    EXPECT_EQ(asked, (Strings{"tq:order", "../rules.html", "tq://point", "member.html", "http://example.com/"}));
    // window.open gives the page null, not a window.
    EXPECT_EQ(evaluateInPage(*context, "opened"), Value::null());
    EXPECT_FALSE(context->exception());
}

TEST(ScriptContextPage, AScriptThatNavigatesManyTimesGoesOnlyWhereItAskedLastWhenItEnds)
{
    const web::PageProcessPool pool;
    Strings asked;
    Strings seenDuring;
    web::ScriptPage page;
    page.address = "http://127.0.0.1:8080/active/index.html";
    page.navigate = [&](const std::string& url) { asked.push_back(url); };
    const auto context = std::make_shared<web::ScriptContext>(page);
    context->setFunction("isApp", core::Owner::none(), [&](const std::vector<Value>&) {
        // Takes a snapshot of the navigations asked for so far, while the script is still running.
        seenDuring = asked;
        return Value("1");
    });

    // Twenty assignments to location.href, yet navigate sees only the last, p20.html, once the
    // script has ended.
    runOnPage(*context, "for (var i = 1; i <= 20; ++i) { location.href = 'p' + i + '.html'; } isApp();");

    EXPECT_TRUE(seenDuring.empty()) << "no navigation while the script still runs";
    EXPECT_EQ(asked, Strings{"p20.html"});
}

class ScriptContextLimits : public ScriptContextTest {
protected:
    // The time an evaluation takes, in milliseconds.
    static long long timed(web::ScriptContext& context, const std::string& script)
    {
        // steady_clock measures wall time, which cannot go backwards.
        const auto start = std::chrono::steady_clock::now();
        (void)uitest::evaluateInPage(context, script);
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    }
};

TEST_F(ScriptContextLimits, AnEndlessLoopEndsWithAnExceptionWithinTheTimeLimit)
{
    const auto context = std::make_shared<web::ScriptContext>(
        web::ScriptPage{}, web::ScriptLimits{std::chrono::milliseconds(300)}, farBounds());
    handleExceptions(*context);
    // A plain endless loop, a loop that catches inside itself, and recursion that catches its own
    // overflow and recurses again, all of which must still end.
    for (const char* script : {"while (true) {}", "for (;;) { try { while (true) {} } catch (e) {} }",
                               "function f() { try { return f(); } catch (e) { return f(); } } f()"}) {
        exceptions_.clear();
        const auto took = timed(*context, script);
        EXPECT_GE(took, 300) << script;
        // Wall time: a busy machine stretches the script's 300 ms of running time, so the
        // upper bound only shows that the loop ended instead of running on.
        EXPECT_LT(took, 20000) << script;
        ASSERT_EQ(exceptions_.size(), 1u) << script;
        // The message names the 300 ms limit from ScriptLimits.
        EXPECT_EQ(exceptions_[0], "JavaScript execution terminated. (the script ran over 300 ms)");
        // The page answers the next script.
        EXPECT_EQ(evaluateInPage(*context, "document.title + 'ok'"), Value("ok"));
    }
}

TEST_F(ScriptContextLimits, NativeCallsDoNotCountTowardsTheTimeLimit)
{
    const auto context = std::make_shared<web::ScriptContext>(
        web::ScriptPage{}, web::ScriptLimits{std::chrono::milliseconds(300)}, farBounds());
    handleExceptions(*context);
    // Busy-waits 200 ms on the app's side, so two calls spend 400 ms, over the 300 ms limit,
    // without raising anything.
    context->setFunction("slow", core::Owner::none(), [](const std::vector<Value>&) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
        while (std::chrono::steady_clock::now() < until) {
        }
        return Value();
    });
    EXPECT_EQ(evaluateInPage(*context, "slow(); slow(); 'done'"), Value("done"));
    EXPECT_TRUE(exceptions_.empty());
}

TEST_F(ScriptContextLimits, APageHoldingTooMuchMemoryIsStopped)
{
    const auto context = std::make_shared<web::ScriptContext>(
        web::ScriptPage{}, web::ScriptLimits{std::chrono::milliseconds(20000), std::size_t{32} << 20}, farBounds());
    handleExceptions(*context);
    (void)evaluateInPage(*context, "var kept = []; while (true) { kept.push(new Array(65536).fill(1.5)); }");
    EXPECT_EQ(exceptions_, Strings{"JavaScript execution terminated. (the page's scripts hold over 32 MB)"});
    // After the stop, kept still exists and the page can release it and answer.
    EXPECT_EQ(evaluateInPage(*context, "kept = null; 'ok'"), Value("ok"));
}

} // namespace
