/*
 * Checks net::Reachability by replacing its probe with an atomic the tests set, so each test
 * decides what the machine's network looks like. Status changes must reach both the status
 * callback and the default notification center on the main loop, and only when the status actually
 * changes. Transfer outcomes feed the status too: a completed transfer means reachable, a
 * host-not-found failure makes it look again, and a refused connection changes nothing. A status
 * pinned for testing overrides all of these until it is cleared.
 */
#include "platform/core/NotificationCenter.h"
#include "platform/net/Reachability.h"
#include "tests/net/Loopback.h"
#include "tests/support/Waits.h"

#include <atomic>

namespace {

using Status = net::ReachabilityStatus;

// The machine's network as the tests want it to look.
class ReachabilityTest : public nettest::LoopbackTest {
protected:
    void SetUp() override
    {
        LoopbackTest::SetUp();
        // Reset before the probe is installed, so observers left from earlier tests do not hear
        // this test's notifications.
        core::NotificationCenter::defaultCenter().reset();
        // The probe reads an atomic because the test thread writes machine while reachability
        // reads it.
        reachability.setProbeForTesting([this] { return machine.load(); });
    }

    void TearDown() override
    {
        LoopbackTest::TearDown();
        core::NotificationCenter::defaultCenter().reset();
    }

    // Runs the main loop until the status is `status`.
    [[nodiscard]] bool becomes(Status status)
    {
        return core::RunLoop::main().runUntil([&] { return reachability.status() == status; }, uitest::kCompletionMs);
    }

    void startAt(Status status)
    {
        // machine is set before monitoring starts, so the first look already sees the wanted
        // status.
        machine = status;
        reachability.startMonitoring();
        ASSERT_TRUE(becomes(status));
    }

    net::Reachability& reachability = net::Reachability::shared();
    std::atomic<Status> machine{Status::ViaWiFi};
};

TEST_F(ReachabilityTest, AnnouncesEachChangeOnTheMainLoop)
{
    std::vector<Status> heard;
    std::vector<std::int64_t> notified;
    std::thread::id thread;
    reachability.setStatusChanged([&](Status status) {
        heard.push_back(status);
        thread = std::this_thread::get_id();
    });
    (void)core::NotificationCenter::defaultCenter().addObserver(
        net::Reachability::kStatusChangedNotification, core::Owner::none(),
        [&notified](const core::Notification& note) {
            // The status travels as an integer under kStatusKey: here ViaWWAN arrives as 1 and
            // NotReachable as 0.
            notified.push_back(note.userInfo.dictionary()->get(net::Reachability::kStatusKey).integer());
        });

    startAt(Status::ViaWWAN);
    machine = Status::NotReachable;
    reachability.refresh();
    ASSERT_TRUE(becomes(Status::NotReachable));
    reachability.refresh(); // no change, nothing announced
    (void)core::RunLoop::main().runUntil([] { return false; }, 100);

    EXPECT_EQ(heard, (std::vector<Status>{Status::ViaWWAN, Status::NotReachable}));
    EXPECT_EQ(notified, (std::vector<std::int64_t>{1, 0}));
    EXPECT_EQ(thread, std::this_thread::get_id());
    EXPECT_FALSE(reachability.isReachable());
}

TEST_F(ReachabilityTest, CompletedTransferMeansReachable)
{
    startAt(Status::NotReachable);
    // The probe still says NotReachable, so reaching ViaWiFi here comes from the completed
    // transfer itself, not from a new look.
    ASSERT_TRUE(get(url("images/pixel.png")).status == 200);
    EXPECT_TRUE(becomes(Status::ViaWiFi));
}

TEST_F(ReachabilityTest, RefusedConnectionSaysNothingAboutTheNetwork)
{
    startAt(Status::ViaWiFi);
    machine = Status::NotReachable; // would show on the next look
    const auto outcome = get("http://127.0.0.1:" + std::to_string(nettest::closedPort()) + "/x");
    ASSERT_TRUE(outcome.error);
    (void)core::RunLoop::main().runUntil([] { return false; }, 100);
    // Still ViaWiFi: the refused connection started no new look, or the probe's NotReachable would
    // have shown.
    EXPECT_EQ(reachability.status(), Status::ViaWiFi);
}

TEST_F(ReachabilityTest, HostNotFoundLooksAgain)
{
    startAt(Status::ViaWiFi);
    machine = Status::NotReachable;
    // A -1003 failure makes it probe again, and the probe's new value is taken.
    reachability.noteTransferFailed(net::Error{-1003, net::kUrlErrorDomain, "no host"});
    EXPECT_TRUE(becomes(Status::NotReachable));
}

TEST_F(ReachabilityTest, PinnedStatusStaysPut)
{
    // Pinned before monitoring starts. Both refresh and a completed transfer would otherwise move
    // it to ViaWiFi, and both are ignored.
    reachability.setStatusForTesting(Status::NotReachable);
    startAt(Status::NotReachable);
    machine = Status::ViaWiFi;
    reachability.refresh();
    reachability.noteTransferCompleted();
    (void)core::RunLoop::main().runUntil([] { return false; }, 100);
    EXPECT_EQ(reachability.status(), Status::NotReachable);

    // Clearing the pin lets the next refresh read the probe again.
    reachability.setStatusForTesting(std::nullopt);
    reachability.refresh();
    EXPECT_TRUE(becomes(Status::ViaWiFi));
}

} // namespace
