#include "platform/core/Log.h"
#include "platform/core/Owner.h"
#include "platform/web/ScriptContext.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using core::Value;

class ScriptContextTest : public testing::Test {
protected:
    void SetUp() override
    {
        context_.setExceptionHandler([this](web::ScriptContext&, const web::ScriptException& e) {
            exceptions_.push_back(e.message);
        });
    }

    web::ScriptContext context_;
    std::vector<std::string> exceptions_;
};

TEST_F(ScriptContextTest, CallReachesTheNativeFunctionWithItsArgumentsAndResult)
{
    std::vector<Value> seen;
    context_.setFunction("isToken", core::Owner::none(), [&](const std::vector<Value>& args) {
        seen = context_.currentArguments();
        return Value(args.at(0).text() + "!");
    });

    const Value result = context_.call("isToken", {Value("abc"), Value(2)});

    EXPECT_EQ(result, Value("abc!"));
    EXPECT_EQ(seen, (std::vector<Value>{Value("abc"), Value(2)}));
    EXPECT_TRUE(context_.currentArguments().empty());
    EXPECT_TRUE(exceptions_.empty());
}

TEST_F(ScriptContextTest, AFunctionWhoseOwnerIsGoneDoesNothing)
{
    auto page = std::make_shared<int>(0);
    int calls = 0;
    context_.setFunction("closeWin", page, [&calls](const std::vector<Value>&) {
        ++calls;
        return Value(1);
    });
    EXPECT_EQ(context_.call("closeWin"), Value(1));
    page.reset();
    EXPECT_TRUE(context_.call("closeWin").isUnset());
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(exceptions_.empty());
}

TEST_F(ScriptContextTest, NestedCallsEachSeeTheirOwnArguments)
{
    std::vector<std::string> seen;
    context_.setFunction("inner", core::Owner::none(), [&](const std::vector<Value>&) {
        seen.push_back("inner " + context_.currentArguments().at(0).text());
        return Value();
    });
    context_.setFunction("outer", core::Owner::none(), [&](const std::vector<Value>&) {
        (void)context_.call("inner", {Value("b")});
        seen.push_back("outer " + context_.currentArguments().at(0).text());
        return Value();
    });

    (void)context_.call("outer", {Value("a")});

    EXPECT_EQ(seen, (std::vector<std::string>{"inner b", "outer a"}));
}

struct FailingCall {
    const char* name;
    const char* expectedMessage;
};

class ScriptContextFailure : public ScriptContextTest, public testing::WithParamInterface<FailingCall> {};

TEST_P(ScriptContextFailure, GoesToTheHandlerAndGivesNoValue)
{
    context_.setFunction("orderPay", core::Owner::none(),
                         [](const std::vector<Value>&) -> Value { throw std::runtime_error("no order"); });
    context_.setFunction("closeWin", core::Owner::none(), [](const std::vector<Value>&) { return Value(1); });
    context_.setFunction("closeWin", core::Owner::none(), nullptr);

    const Value result = context_.call(GetParam().name, {Value("x")});

    EXPECT_TRUE(result.isUnset());
    ASSERT_EQ(exceptions_.size(), 1u);
    EXPECT_EQ(exceptions_[0], GetParam().expectedMessage);
    ASSERT_TRUE(context_.exception());
    EXPECT_EQ(context_.exception()->name, GetParam().name);
    EXPECT_TRUE(context_.currentArguments().empty());
}

INSTANTIATE_TEST_SUITE_P(
    UnknownThrowingRemoved, ScriptContextFailure,
    testing::Values(FailingCall{"shareFunc", "ReferenceError: Can't find variable: shareFunc"},
                    FailingCall{"orderPay", "Error in orderPay: no order"},
                    FailingCall{"closeWin", "ReferenceError: Can't find variable: closeWin"}));

TEST(ScriptContextWithoutHandler, LogsTheExceptionAndKeepsIt)
{
    web::ScriptContext context;
    core::Log::startCapture();
    (void)context.call("callPhone");
    const bool logged = core::Log::contains("Can't find variable: callPhone");
    core::Log::stopCapture();

    EXPECT_TRUE(logged);
    ASSERT_TRUE(context.exception());
}

TEST_F(ScriptContextTest, FunctionMayReplaceItselfWhileRunning)
{
    context_.setFunction("loginArea", core::Owner::none(), [this](const std::vector<Value>&) {
        context_.setFunction("loginArea", core::Owner::none(),
                             [](const std::vector<Value>&) { return Value("second"); });
        return Value("first");
    });

    EXPECT_EQ(context_.call("loginArea"), Value("first"));
    EXPECT_EQ(context_.call("loginArea"), Value("second"));
}

TEST_F(ScriptContextTest, EvaluatedScriptsAreRecordedInOrderAndAnsweredByTheLongestPrefix)
{
    context_.setAnswer("is", Value("short"));
    context_.setAnswer("isActivity(", Value(true));
    context_.setAnswer("document.title", Value("活动"));

    EXPECT_EQ(context_.evaluateScript("isActivity('1')"), Value(true));
    EXPECT_EQ(context_.evaluateScript("isApp('1')"), Value("short"));
    EXPECT_EQ(context_.evaluateScript("document.title"), Value("活动"));
    EXPECT_TRUE(context_.evaluateScript("getInfoDetail('t')").isUnset());

    EXPECT_EQ(context_.evaluatedScripts(),
              (std::vector<std::string>{"isActivity('1')", "isApp('1')", "document.title", "getInfoDetail('t')"}));
}

TEST_F(ScriptContextTest, AScriptCallingAnInstalledFunctionReachesIt)
{
    // The page's own isToken is replaced by the native one once installed.
    context_.setAnswer("isToken(", Value("the page's"));
    EXPECT_EQ(context_.evaluateScript("isToken('abc')"), Value("the page's"));

    std::vector<Value> received;
    context_.setFunction("isToken", core::Owner::none(), [&](const std::vector<Value>& args) {
        received = args;
        return Value("native");
    });
    EXPECT_EQ(context_.evaluateScript("isToken('abc', 2);"), Value("native"));
    EXPECT_EQ(received, (std::vector<Value>{Value("abc"), Value(2)}));
    // Not a plain call: the page's answer.
    EXPECT_EQ(context_.evaluateScript("isToken(window.token)"), Value("the page's"));
    EXPECT_EQ(context_.evaluatedScripts().size(), 3u);
}

} // namespace
