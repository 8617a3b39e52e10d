/*
 * Drives the shared UnionPayClient through the main loop fixture. Each test starts a payment with
 * a transaction number, a mode and a screen, then answers it. It runs the loop with settle() and
 * checks what reached the receiver, which only appends to results_. Results are expected after
 * settle(), not during answer(). The last test checks the work that waits behind a pending
 * payment.
 */
#include "MainLoopTest.h"

#include "platform/sdk/UnionPayClient.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using sdk::UnionPayClient;

class UnionPayClientTest : public MainLoopTest {
protected:
    // The callback appends each delivered result to results_, so tests read both delivery order
    // and count from it.
    bool start(const std::string& transactionNumber, const std::string& mode)
    {
        return UnionPayClient::shared()->startPay(transactionNumber, mode, screen_,
                                                  [this](const std::string& result) { results_.push_back(result); });
    }

    // Tests reset this to model the screen going away: before start the payment is refused, and
    // before settle the result is dropped.
    std::shared_ptr<int> screen_ = std::make_shared<int>(0);
    std::vector<std::string> results_;
};

class UnionPayAnswer : public UnionPayClientTest, public testing::WithParamInterface<const char*> {};

TEST_P(UnionPayAnswer, ReachesTheReceiverOnTheMainLoop)
{
    ASSERT_TRUE(start("201612141530001", "00"));
    EXPECT_EQ(UnionPayClient::shared()->pendingTransactionNumber(), "201612141530001");

    // answer() only queues the delivery, and results_ stays empty until settle() runs the main
    // loop.
    EXPECT_TRUE(UnionPayClient::shared()->answer(GetParam()));
    EXPECT_TRUE(results_.empty());
    settle();

    EXPECT_EQ(results_, std::vector<std::string>{GetParam()});
    // Once delivered, the payment is no longer pending, so a second answer has nothing to reach
    // and returns false.
    EXPECT_FALSE(UnionPayClient::shared()->hasPendingPayment());
    EXPECT_FALSE(UnionPayClient::shared()->answer(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Results, UnionPayAnswer, testing::Values("success", "fail", "cancel"));

struct RefusedStart {
    const char* transactionNumber;
    const char* mode;
};

class UnionPayRefusedStart : public UnionPayClientTest, public testing::WithParamInterface<RefusedStart> {};

TEST_P(UnionPayRefusedStart, ShowsNothingButIsRecorded)
{
    // Each case has an empty number, an empty mode, or mode "02"; startPay refuses them yet still
    // records the call once.
    EXPECT_FALSE(start(GetParam().transactionNumber, GetParam().mode));
    EXPECT_FALSE(UnionPayClient::shared()->hasPendingPayment());
    EXPECT_EQ(UnionPayClient::shared()->calls().count("startPay"), 1u);
}

INSTANTIATE_TEST_SUITE_P(BadArguments, UnionPayRefusedStart,
                         testing::Values(RefusedStart{"", "00"}, RefusedStart{"201612141530001", "02"},
                                         RefusedStart{"201612141530001", ""}));

TEST_F(UnionPayClientTest, RecordsTheStartWithItsPresenter)
{
    ASSERT_TRUE(start("tn-1", "01"));
    const auto* call = UnionPayClient::shared()->calls().last("startPay");
    ASSERT_NE(call, nullptr);
    // The third recorded argument is true for the screen the payment was started with, not the
    // screen object itself.
    EXPECT_EQ(call->args, (std::vector<core::Value>{core::Value("tn-1"), core::Value("01"), core::Value(true)}));
}

TEST_F(UnionPayClientTest, NoScreenToPresentOnRefusesTheStart)
{
    screen_.reset();
    EXPECT_FALSE(start("tn-1", "00"));
}

TEST_F(UnionPayClientTest, ResultIsDroppedWhenThePresentingScreenHasGone)
{
    ASSERT_TRUE(start("tn-1", "00"));
    ASSERT_TRUE(UnionPayClient::shared()->answer("success"));
    screen_.reset();
    settle();
    EXPECT_TRUE(results_.empty());
}

// What would come in front of the plug-in waits for its result, and comes
// after it, even when the screen that started the payment has gone.
TEST_F(UnionPayClientTest, WhatWaitsForThePlugInComesAfterItsResult)
{
    auto& plugIn = *UnionPayClient::shared();
    // With no payment pending, afterPayment runs its work at once.
    plugIn.afterPayment([this] { results_.push_back("at once"); });
    EXPECT_EQ(results_, std::vector<std::string>{"at once"});

    results_.clear();
    ASSERT_TRUE(start("tn-1", "00"));
    plugIn.afterPayment([this] { results_.push_back("push"); });
    plugIn.afterPayment([this] { results_.push_back("share"); });
    // Both pieces of work wait while the payment is pending, and settle() alone does not release
    // them.
    EXPECT_EQ(plugIn.waitingForPayment(), 2u);
    settle();
    EXPECT_TRUE(results_.empty());

    ASSERT_TRUE(plugIn.answer("cancel"));
    EXPECT_EQ(plugIn.waitingForPayment(), 0u);
    settle();
    // The result comes first, then the waiting work in the order it was added.
    EXPECT_EQ(results_, (std::vector<std::string>{"cancel", "push", "share"}));

    results_.clear();
    ASSERT_TRUE(start("tn-2", "00"));
    plugIn.afterPayment([this] { results_.push_back("push"); });
    ASSERT_TRUE(plugIn.answer("success"));
    screen_.reset();
    settle();
    // The screen is gone, so the result is dropped, but the work waiting behind the payment still
    // runs.
    EXPECT_EQ(results_, std::vector<std::string>{"push"});
}

} // namespace
