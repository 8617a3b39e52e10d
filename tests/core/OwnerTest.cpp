// Everything that calls back later takes the owner it belongs to: once the
// owner is gone the call does nothing, also when the owner was already gone
// (or never shared, as in a constructor) when the call was registered.

#include "platform/core/NotificationCenter.h"
#include "platform/core/Owner.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Timer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A screen-like object that registers a call capturing `this`.
struct Screen : std::enable_shared_from_this<Screen> {
    int calls = 0;
};

class OwnedCalls : public testing::Test {
protected:
    void SetUp() override
    {
        clock_ = std::make_shared<core::VirtualClock>();
        loop_.setClock(clock_);
    }

    // Each way of calling back later: registers `call` for `owner`, then
    // lets the time pass and the event come that would run it.
    struct Way {
        std::string name;
        std::function<void(OwnedCalls&, core::Owner owner, std::function<void()> call)> registerCall;
        std::function<void(OwnedCalls&)> happen;
    };

    static std::vector<Way> ways()
    {
        return {
            {"postAfter",
             [](OwnedCalls& t, core::Owner owner, std::function<void()> call) {
                 t.loop_.postAfter(100, std::move(owner), std::move(call));
             },
             [](OwnedCalls& t) { t.clock_->advance(100); }},
            {"timer",
             [](OwnedCalls& t, core::Owner owner, std::function<void()> call) {
                 t.timers_.push_back(core::Timer::scheduled(
                     100, false, std::move(owner), [call](core::Timer&) { call(); }, t.loop_));
             },
             [](OwnedCalls& t) { t.clock_->advance(100); }},
            {"notification",
             [](OwnedCalls& t, core::Owner owner, std::function<void()> call) {
                 t.center_.addObserver("n", std::move(owner), [call](const core::Notification&) { call(); });
             },
             [](OwnedCalls& t) { t.center_.post("n"); }},
            {"whileAlive",
             [](OwnedCalls& t, core::Owner owner, std::function<void()> call) {
                 t.later_ = core::whileAlive(std::move(owner), std::move(call));
             },
             [](OwnedCalls& t) { t.later_(); }},
        };
    }

    core::RunLoop loop_;
    std::shared_ptr<core::VirtualClock> clock_;
    core::NotificationCenter center_;
    std::vector<std::shared_ptr<core::Timer>> timers_;
    std::function<void()> later_;
};

TEST_F(OwnedCalls, ACallRegisteredWithAnOwnerAlreadyGoneNeverRuns)
{
    for (const auto& way : ways()) {
        auto gone = std::make_shared<Screen>();
        std::weak_ptr<Screen> weak = gone;
        gone.reset();
        int calls = 0;
        way.registerCall(*this, weak, [&calls] { ++calls; });
        way.happen(*this);
        EXPECT_EQ(calls, 0) << way.name;
    }
}

TEST_F(OwnedCalls, ACallRegisteredInAConstructorBeforeTheOwnerIsSharedNeverRuns)
{
    // weak_from_this() is empty in a constructor: an owner that is not
    // there, never "no owner".
    struct Early : std::enable_shared_from_this<Early> {
        Early(OwnedCalls& t, const Way& way)
        {
            way.registerCall(t, weak_from_this(), [this] { ++calls; });
        }
        int calls = 0;
    };
    for (const auto& way : ways()) {
        auto early = std::make_shared<Early>(*this, way);
        way.happen(*this);
        EXPECT_EQ(early->calls, 0) << way.name;
    }
}

TEST_F(OwnedCalls, ACallDoesNothingOnceItsOwnerIsGoneAndRunsWhileItLives)
{
    for (const auto& way : ways()) {
        auto screen = std::make_shared<Screen>();
        way.registerCall(*this, screen, [raw = screen.get()] { ++raw->calls; });
        way.happen(*this);
        EXPECT_EQ(screen->calls, 1) << way.name;

        int afterwards = 0;
        auto other = std::make_shared<Screen>();
        way.registerCall(*this, other, [&afterwards] { ++afterwards; });
        other.reset();
        way.happen(*this);
        EXPECT_EQ(afterwards, 0) << way.name;
    }
}

TEST_F(OwnedCalls, ACallWithoutAnOwnerAlwaysRuns)
{
    for (const auto& way : ways()) {
        int calls = 0;
        way.registerCall(*this, core::Owner::none(), [&calls] { ++calls; });
        way.happen(*this);
        EXPECT_EQ(calls, 1) << way.name;
    }
}

TEST_F(OwnedCalls, TheOwnerLivesUntilItsCallEnds)
{
    // The call lets go of the last other reference to its owner and still
    // uses it.
    auto screen = std::make_shared<Screen>();
    auto call = core::whileAlive(screen, [&screen, raw = screen.get()] {
        screen.reset();
        ++raw->calls;
        EXPECT_EQ(raw->calls, 1);
    });
    call();
    EXPECT_EQ(screen, nullptr);
}

TEST_F(OwnedCalls, ARepeatingTimerStopsForGoodOnceItsOwnerIsGone)
{
    auto screen = std::make_shared<Screen>();
    auto timer = core::Timer::scheduled(
        100, true, screen, [raw = screen.get()](core::Timer&) { ++raw->calls; }, loop_);
    clock_->advance(200);
    EXPECT_EQ(screen->calls, 2);
    screen.reset();
    clock_->advance(100);
    EXPECT_FALSE(timer->isValid());
    EXPECT_EQ(loop_.pendingDelayedCount(), 0u);
}

TEST_F(OwnedCalls, AnObserverWhoseOwnerIsGoneIsNotCounted)
{
    auto gone = std::make_shared<Screen>();
    std::weak_ptr<Screen> weak = gone;
    gone.reset();
    center_.addObserver("n", weak, [](const core::Notification&) {});
    EXPECT_EQ(center_.observerCount("n"), 0u);
}

} // namespace
