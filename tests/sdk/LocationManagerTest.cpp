#include "MainLoopTest.h"

#include "platform/sdk/Geocoder.h"
#include "platform/sdk/LocationManager.h"

#include <optional>
#include <string>
#include <vector>

namespace {

using sdk::AuthorizationStatus;
using sdk::Coordinate;
using sdk::LocationManager;

// Used as the configured fix and as the expected result; the Geocoder test also expects its two
// values to be recorded as arguments.
const Coordinate kShanghai{31.2304, 121.4737};

class LocationManagerTest : public MainLoopTest {
protected:
    void request()
    {
        // Every callback is appended, with or without a fix, so tests can count deliveries.
        LocationManager::shared()->requestLocation([this](std::optional<Coordinate> fix) { fixes_.push_back(fix); });
    }

    std::vector<std::optional<Coordinate>> fixes_;
};

// One row: the services switch, the authorization status, the configured fix and the value that
// the single callback must receive.
struct FixCase {
    bool servicesEnabled;
    AuthorizationStatus status;
    std::optional<Coordinate> fix;
    std::optional<Coordinate> expected;
};

class LocationFix : public LocationManagerTest, public testing::WithParamInterface<FixCase> {};

TEST_P(LocationFix, IsDeliveredOnceWhenServicesAndPermissionAllow)
{
    auto manager = LocationManager::shared();
    manager->setServicesEnabled(GetParam().servicesEnabled);
    manager->setAuthorizationStatus(GetParam().status);
    manager->setFix(GetParam().fix);

    request();
    EXPECT_TRUE(fixes_.empty());
    settle();

    // Exactly one callback arrives, even when the answer is no fix.
    ASSERT_EQ(fixes_.size(), 1u);
    EXPECT_EQ(fixes_[0], GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    ServicesPermissionFix, LocationFix,
    testing::Values(FixCase{true, AuthorizationStatus::AuthorizedWhenInUse, kShanghai, kShanghai},
                    FixCase{true, AuthorizationStatus::AuthorizedAlways, kShanghai, kShanghai},
                    FixCase{false, AuthorizationStatus::AuthorizedWhenInUse, kShanghai, std::nullopt},
                    FixCase{true, AuthorizationStatus::Denied, kShanghai, std::nullopt},
                    FixCase{true, AuthorizationStatus::NotDetermined, kShanghai, std::nullopt},
                    FixCase{true, AuthorizationStatus::AuthorizedWhenInUse, std::nullopt, std::nullopt}));

TEST_F(LocationManagerTest, PermissionRequestAsksOnlyWhileUndetermined)
{
    auto manager = LocationManager::shared();
    std::vector<AuthorizationStatus> told;
    manager->setAuthorizationCallback([&told](AuthorizationStatus s) { told.push_back(s); });
    // Sets the status the simulated prompt gives when it is asked.
    manager->setAuthorizationAnswer(AuthorizationStatus::Denied);

    // The first request runs while the status is NotDetermined, so the prompt answers Denied and
    // the callback hears it. The second request finds Denied and tells nothing, yet both calls are
    // recorded.
    manager->requestWhenInUseAuthorization();
    settle();
    manager->requestWhenInUseAuthorization();
    settle();

    EXPECT_EQ(told, std::vector<AuthorizationStatus>{AuthorizationStatus::Denied});
    EXPECT_EQ(manager->authorizationStatus(), AuthorizationStatus::Denied);
    EXPECT_EQ(manager->calls().count("requestWhenInUseAuthorization"), 2u);
}

TEST_F(LocationManagerTest, FixTakesItsTimeOnTheClock)
{
    auto manager = LocationManager::shared();
    manager->setAuthorizationStatus(AuthorizationStatus::AuthorizedWhenInUse);
    manager->setFix(kShanghai);
    manager->setFixDelay(800);
    manager->setDesiredAccuracy(1000);

    request();
    // With a delay of 800, advancing 799 leaves the fix pending and the next unit delivers it;
    // advance() runs whatever falls due, so no settle() is needed.
    clock_->advance(799);
    EXPECT_TRUE(fixes_.empty());
    clock_->advance(1);
    EXPECT_EQ(fixes_.size(), 1u);
    EXPECT_EQ(manager->desiredAccuracy(), 1000);
}

TEST_F(LocationManagerTest, LaterRequestReplacesTheWaitingOneAndStopDropsIt)
{
    auto manager = LocationManager::shared();
    manager->setAuthorizationStatus(AuthorizationStatus::AuthorizedWhenInUse);
    manager->setFix(kShanghai);
    std::vector<std::string> got;
    manager->requestLocation([&got](std::optional<Coordinate>) { got.push_back("first"); });
    // The second request replaces the first before anything runs, so only "second" is heard.
    manager->requestLocation([&got](std::optional<Coordinate>) { got.push_back("second"); });
    settle();
    EXPECT_EQ(got, std::vector<std::string>{"second"});

    manager->requestLocation([&got](std::optional<Coordinate>) { got.push_back("stopped"); });
    // Stopping drops the waiting request, so its callback never runs.
    manager->stopUpdatingLocation();
    settle();
    EXPECT_EQ(got, std::vector<std::string>{"second"});
}

TEST_F(LocationManagerTest, FixOfAManagerResetMeanwhileIsDropped)
{
    LocationManager::shared()->setAuthorizationStatus(AuthorizationStatus::AuthorizedWhenInUse);
    request();
    // Resetting before settle() drops the queued fix.
    LocationManager::reset();
    settle();
    EXPECT_TRUE(fixes_.empty());
}

TEST_F(LocationManagerTest, FixesThatWaitForAnAnswerComeOnlyWithIt)
{
    auto manager = LocationManager::shared();
    manager->setAuthorizationStatus(AuthorizationStatus::AuthorizedWhenInUse);
    // Requests now wait for answerFix instead of taking the configured fix.
    manager->setFixesWaitForAnswer(true);
    manager->setFix(kShanghai);
    EXPECT_FALSE(manager->answerFix(kShanghai)) << "no request waits";

    request();
    settle();
    EXPECT_TRUE(fixes_.empty());
    const Coordinate hangzhou{30.2741, 120.1551};
    // The answered coordinate is delivered, not the configured one.
    ASSERT_TRUE(manager->answerFix(hangzhou));
    EXPECT_TRUE(fixes_.empty()) << "the answer comes on the main run loop";
    settle();
    EXPECT_EQ(fixes_, (std::vector<std::optional<Coordinate>>{hangzhou}));
    EXPECT_FALSE(manager->answerFix(hangzhou)) << "answered once";

    // The permission still decides; a stopped request hears nothing.
    manager->setAuthorizationStatus(AuthorizationStatus::Denied);
    // Under Denied, answerFix still takes the waiting request, but nullopt is delivered, as the
    // final list shows.
    request();
    ASSERT_TRUE(manager->answerFix(hangzhou));
    settle();
    request();
    // After the stop, answerFix finds no request and returns false.
    manager->stopUpdatingLocation();
    EXPECT_FALSE(manager->answerFix(hangzhou));
    settle();
    EXPECT_EQ(fixes_, (std::vector<std::optional<Coordinate>>{hangzhou, std::nullopt}));
}

class GeocoderTest : public MainLoopTest {};

TEST_F(GeocoderTest, AnswersTheSetCityOrNothing)
{
    auto geocoder = sdk::Geocoder::shared();
    std::vector<std::optional<std::string>> cities;
    auto collect = [&cities](std::optional<std::string> city) { cities.push_back(std::move(city)); };

    // The first lookup runs before setCity and the second after it, yet both are delivered only on
    // settle(); each answer uses the city set at call time, giving nullopt and then the name.
    geocoder->reverseGeocode(kShanghai, collect);
    geocoder->setCity("上海市");
    geocoder->reverseGeocode(kShanghai, collect);
    EXPECT_TRUE(cities.empty());
    settle();

    EXPECT_EQ(cities, (std::vector<std::optional<std::string>>{std::nullopt, "上海市"}));
    // The recorded arguments are latitude then longitude, as doubles.
    EXPECT_EQ(geocoder->calls().last("reverseGeocode")->args,
              (std::vector<core::Value>{core::Value(31.2304), core::Value(121.4737)}));
}

} // namespace
