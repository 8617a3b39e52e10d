/*
 * Checks the notification center through a fixture whose heard_ vector records which observer ran,
 * in order. Delivery goes only to observers of the posted name, in the order they were added. An
 * observer removed during a post is skipped for the rest of that post, and one added during a post
 * first runs on the next post. An owned observer disappears with its owner, a sender filter
 * matches by object identity, and each notification carries its object and user info.
 */
#include "platform/core/NotificationCenter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class Notifications : public testing::Test {
protected:
    core::NotificationCenter center_;
    std::vector<std::string> heard_;
};

TEST_F(Notifications, DeliversInRegistrationOrder)
{
    center_.addObserver("LocalUserInfoCheck", core::Owner::none(),
                        [&](const core::Notification&) { heard_.push_back("a"); });
    center_.addObserver("LocalUserInfoCheck", core::Owner::none(),
                        [&](const core::Notification&) { heard_.push_back("b"); });
    center_.addObserver("Other", core::Owner::none(), [&](const core::Notification&) { heard_.push_back("other"); });
    center_.post("LocalUserInfoCheck");
    EXPECT_EQ(heard_, (std::vector<std::string>{"a", "b"}));
    // recordedNames lists the one posted name; the observer of "Other" ran for none of the posts.
    EXPECT_EQ(center_.recordedNames(), (std::vector<std::string>{"LocalUserInfoCheck"}));
}

TEST_F(Notifications, ObserverRemovedDuringAPostIsSkippedAndOneAddedWaitsForTheNext)
{
    core::NotificationCenter::Token second = 0;
    center_.addObserver("n", core::Owner::none(), [&](const core::Notification&) {
        heard_.push_back("first");
        // The token is read when this runs, after the registration below has stored it, which is
        // why it is captured by reference.
        center_.removeObserver(second);
        center_.addObserver("n", core::Owner::none(), [&](const core::Notification&) { heard_.push_back("late"); });
    });
    second =
        center_.addObserver("n", core::Owner::none(), [&](const core::Notification&) { heard_.push_back("second"); });
    center_.post("n");
    EXPECT_EQ(heard_, (std::vector<std::string>{"first"}));
    heard_.clear();
    center_.post("n");
    EXPECT_EQ(heard_, (std::vector<std::string>{"first", "late"}));
}

TEST_F(Notifications, ObserverGoesAwayWithItsOwner)
{
    auto owner = std::make_shared<int>(1);
    center_.addObserver("n", owner, [&](const core::Notification&) { heard_.push_back("owned"); });
    center_.post("n");
    owner.reset();
    center_.post("n");
    EXPECT_EQ(heard_, (std::vector<std::string>{"owned"}));
    EXPECT_EQ(center_.observerCount("n"), 0u);
}

TEST_F(Notifications, SenderFilterMatchesTheSameObjectOnly)
{
    auto sender = core::Value::newDictionary();
    center_.addObserver("n", sender, core::Owner::none(),
                        [&](const core::Notification&) { heard_.push_back("from sender"); });
    // A different dictionary with the same contents does not match, and neither does a post
    // without an object; only the very sender object matches.
    center_.post("n", core::Value::newDictionary());
    center_.post("n");
    center_.post("n", sender);
    EXPECT_EQ(heard_, (std::vector<std::string>{"from sender"}));
}

TEST_F(Notifications, CarriesObjectAndUserInfo)
{
    center_.addObserver("alipaycallback", core::Owner::none(), [&](const core::Notification& n) {
        heard_.push_back(n.object.text() + "/" + n.userInfo.dictionary()->get("k").text());
    });
    center_.post("alipaycallback", core::Value("result"), core::Value(core::makeDictionary({{"k", core::Value("v")}})));
    EXPECT_EQ(heard_, (std::vector<std::string>{"result/v"}));
}

} // namespace
