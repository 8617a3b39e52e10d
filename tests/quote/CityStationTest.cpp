// Choosing a city station as a member or a guest: the located city over
// the stations the service has opened, the station stored for the person
// selected, one choice handed back to the opener, and the screen closing.

#include "api/ZQUserInfoAD.h"
#include "platform/sdk/Geocoder.h"
#include "platform/sdk/LocationManager.h"
#include "platform/ui/TableView.h"
#include "quote/ZQCityStationSelVC.h"
#include "tests/support/AppSession.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Strings = std::vector<std::string>;

// The station list is requested on every open, by guests and members alike.
constexpr const char* kStationsPath = "safe/product/city-station";
// Only a member's choice is posted here; guest choices never reach this path.
constexpr const char* kHomeCityPath = "safe/safe-my/update-info";

// What the opener heard through the callback.
struct Handed {
    std::string name;
    std::string stationID;
};

class CityStationTest : public testing::Test {
protected:
    // The app is launched without logging in, so later station requests carry no Token.
    void startAsGuest()
    {
        app.markLaunchedBefore();
        app.launch();
    }

    // The phone is found at a place whose locality the geocoder names.
    static void locateIn(const std::string& locality)
    {
        // The fix is fixed; only the geocoded locality changes. One test checks that neither the
        // coordinates nor the locality reach the log.
        sdk::LocationManager::shared()->setFix(sdk::Coordinate{29.8612, 121.5611});
        sdk::Geocoder::shared()->setCity(locality);
    }

    // Opens the screen as the mall tab does: pushed, then given the callback.
    void open(bool withCallback = true)
    {
        // The screen is pushed first and given the callback afterwards, and answers are awaited
        // only after that. A choice can therefore never fire before the callback is set.
        auto screen = std::make_shared<ZQCityStationSelVC>();
        station = screen;
        app.open(screen);
        if (withCallback) {
            screen->setCityBlock([this](const std::string& name, const std::string& id) {
                handed.push_back({name, id});
            });
        }
        app.waitForAnswers();
        app.settle();
    }

    // Lets the return and its pop run.
    void letReturn() { app.advance(1000); }

    [[nodiscard]] ui::TableView& list() { return app.table(); }
    [[nodiscard]] std::optional<ui::IndexPath> selected() { return list().indexPathForSelectedRow(); }
    [[nodiscard]] bool stillOpen() const { return app.topScreen()->className() == "ZQCityStationSelVC"; }
    [[nodiscard]] static ZQUserInfoAD& session() { return ZQUserInfoAD::defaultUserInfoAD(); }
    // Counts the notifications posted under one name since the session started.
    [[nodiscard]] long countPosted(const std::string& name) const
    {
        const auto names = app.posted();
        return std::count(names.begin(), names.end(), name);
    }

    apptest::AppSession app;
    std::weak_ptr<ZQCityStationSelVC> station;
    std::vector<Handed> handed;
};

TEST_F(CityStationTest, AGuestSeesTheLocatedCityOverTheStationsWithTheDefaultSelected)
{
    locateIn("宁波市");
    startAsGuest();
    open();

    EXPECT_EQ(app.topScreen()->title(), "选择城市");
    EXPECT_TRUE(app.isShowing("GPS定位城市"));
    EXPECT_TRUE(app.isShowing("已开通服务城市"));
    // The default answer holds 4 stations, with 杭州 marked default at the first station row.
    EXPECT_EQ(list().numberOfRowsInSection(ZQCityStationSelVC::kLocationSection), 1);
    EXPECT_EQ(list().numberOfRowsInSection(ZQCityStationSelVC::kStationSection), 4);
    // The geocoded 宁波市 is shown without its closing 市.
    EXPECT_EQ(list().cellForRowAtIndexPath({0, 0})->textLabel().text(), "宁波");
    EXPECT_EQ(selected(), (ui::IndexPath{1, 0})) << "杭州 is the service's default station";
    EXPECT_TRUE(app.requestsTo(kHomeCityPath).empty());
    ASSERT_EQ(app.requestsTo(kStationsPath).size(), 1U);
    // A guest has no token, so the Token field is absent, not empty.
    EXPECT_EQ(app.requestsTo(kStationsPath)[0].field("Token"), std::nullopt);
}

TEST_F(CityStationTest, OnlyAClosingCityMarkIsCutFromTheLocality)
{
    struct Case {
        const char* locality;
        const char* shown;
    };
    // Only a trailing 市 is cut: 市中心 keeps its leading one, 市 alone becomes empty, and an empty
    // locality stays empty.
    const Case cases[] = {{"上海市", "上海"}, {"苏州", "苏州"}, {"市中心", "市中心"}, {"市", ""}, {"", ""}};
    startAsGuest();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locality);
        locateIn(c.locality);
        open();
        EXPECT_EQ(list().cellForRowAtIndexPath({0, 0})->textLabel().text(), c.shown);
        // Going back between cases makes each case open a fresh screen with a new located city.
        app.tapBack();
        app.settle();
    }
}

TEST_F(CityStationTest, WhereThePhoneIsStaysOutOfTheLog)
{
    locateIn("宁波市");
    startAsGuest();
    open();
    ASSERT_EQ(list().cellForRowAtIndexPath({0, 0})->textLabel().text(), "宁波");
    EXPECT_FALSE(app.logContains("29.86"));
    EXPECT_FALSE(app.logContains("121.56"));
    EXPECT_FALSE(app.logContains("宁波市"));
}

TEST_F(CityStationTest, AGuestsTapOnAStationReturnsItOnceWithoutAskingTheService)
{
    startAsGuest();
    open();

    app.tapRow({1, 2});
    // The second tap falls inside the 0.1 s before the return and is ignored. The station returned
    // is 13, from the first tap.
    app.tapRow({1, 3});
    EXPECT_TRUE(handed.empty()) << "the return comes 0.1 s after the choice";
    letReturn();

    ASSERT_EQ(handed.size(), 1U);
    EXPECT_EQ(handed[0].name, "上海");
    EXPECT_EQ(handed[0].stationID, "13");
    EXPECT_NE(app.topScreen()->className(), "ZQCityStationSelVC");
    // A guest's choice goes into the local city fields and posts only the station change, never a
    // user-info change.
    EXPECT_EQ(session().localCityName().text(), "上海");
    EXPECT_EQ(session().localCityID().text(), "13");
    EXPECT_EQ(countPosted("pkoStationChange"), 1);
    EXPECT_EQ(countPosted("UserInfoChanged"), 0);
    EXPECT_TRUE(app.requestsTo(kHomeCityPath).empty());
}

TEST_F(CityStationTest, AGuestsTapOnTheLocatedCityReturnsItsStationLikeAStationRow)
{
    locateIn("苏州市");
    startAsGuest();
    open();

    app.tapRow({0, 0});
    letReturn();

    ASSERT_EQ(handed.size(), 1U);
    EXPECT_EQ(handed[0].name, "苏州");
    // The located 苏州 is matched by name against the station rows, and the station with ID 14 is
    // returned.
    EXPECT_EQ(handed[0].stationID, "14");
    EXPECT_EQ(session().localCityID().text(), "14");
    EXPECT_EQ(countPosted("pkoStationChange"), 1);
}

TEST_F(CityStationTest, TheLocatedCityChoosesOnlyAStationOfExactlyItsName)
{
    // Both station names keep their 市 or lack it exactly as sent.
    app.answer(kStationsPath, R"({"flag":1,"msg":"","data":{"stations":[
        {"CityStationID":"21","CityStationName":"无锡市","IsDefault":"1"},
        {"CityStationID":"22","CityStationName":"常州","IsDefault":"0"}]}})");
    locateIn("无锡市");
    startAsGuest();
    open();

    app.tapRow({0, 0});
    letReturn();
    // 无锡 stripped from the locality no longer equals 无锡市, so no station is chosen and nothing
    // returns.
    EXPECT_TRUE(handed.empty()) << "the station keeps the 市 that the locality lost";
    EXPECT_TRUE(stillOpen());
}

TEST_F(CityStationTest, ATapOnTheLocationRowBeforeTheCityIsKnownOnlyDeselectsIt)
{
    // With location denied, the locality never arrives and the location row has no city.
    sdk::LocationManager::shared()->setAuthorizationAnswer(sdk::AuthorizationStatus::Denied);
    startAsGuest();
    open();

    app.tapRow({0, 0});
    letReturn();
    EXPECT_NE(selected(), (ui::IndexPath{0, 0}));
    EXPECT_TRUE(handed.empty());
    EXPECT_TRUE(stillOpen());
}

TEST_F(CityStationTest, AnEmptyStationListLeavesOnlyTheLocationRow)
{
    // An empty station list with an empty memberStationID leaves no row to select.
    app.answer(kStationsPath, R"({"flag":1,"msg":"","data":{"memberStationID":"","stations":[]}})");
    startAsGuest();
    open();
    EXPECT_EQ(list().numberOfRowsInSection(ZQCityStationSelVC::kStationSection), 0);
    EXPECT_EQ(selected(), std::nullopt);
}

TEST_F(CityStationTest, TheStationStoredForTheMemberIsSelected)
{
    struct Case {
        const char* stored;
        std::optional<ui::IndexPath> selected;
    };
    // No stored name selects the default row, a stored name selects its own row, and a name among
    // no stations selects nothing.
    const Case cases[] = {{"", ui::IndexPath{1, 0}}, {"宁波", ui::IndexPath{1, 1}}, {"拉萨", std::nullopt}};
    app.startLoggedIn();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // The empty case sets an unset value, not empty text.
        session().setUserCityName(*c.stored ? core::Value(c.stored) : core::Value());
        open();
        EXPECT_EQ(selected(), c.selected);
        app.tapBack();
        app.settle();
    }
    EXPECT_TRUE(app.requestsTo(kHomeCityPath).empty());
}

TEST_F(CityStationTest, AMembersChoiceIsTakenOnceTheServiceAcceptsIt)
{
    app.startLoggedIn();
    session().setUserCityID(core::Value("11"));
    session().setUserCityName(core::Value("杭州"));
    open();

    // The member's tap is sent to the service first. The fields are HomeCityID 12 with Token and
    // Signature and nothing else.
    app.tapRow({1, 1});
    app.waitForAnswers();
    ASSERT_EQ(app.requestsTo(kHomeCityPath).size(), 1U);
    const auto sent = app.requestsTo(kHomeCityPath)[0];
    EXPECT_EQ(sent.field("Token"), apptest::AppSession::kToken);
    EXPECT_EQ(sent.field("HomeCityID"), "12");
    Strings names;
    for (const auto& [name, value] : sent.fields) {
        names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (Strings{"HomeCityID", "Signature", "Token"}));
    // Once accepted, the member's stored city changes, and both the station-change and user-info
    // notifications are posted.
    EXPECT_EQ(app.toastTexts(), Strings{"切换城市站成功！"});
    EXPECT_EQ(session().userCityID().text(), "12");
    EXPECT_EQ(session().userCityName().text(), "宁波");
    EXPECT_EQ(countPosted("pkoStationChange"), 1);
    EXPECT_EQ(countPosted("UserInfoChanged"), 1);
    // The callback is checked only after 3 s in all, since a member's return waits for the
    // service's answer.
    letReturn();
    app.advance(2000);
    ASSERT_EQ(handed.size(), 1U);
    EXPECT_EQ(handed[0].name, "宁波");
    EXPECT_EQ(handed[0].stationID, "12");
    EXPECT_FALSE(stillOpen());
}

TEST_F(CityStationTest, ARefusedChoiceKeepsTheFormerStationAndTheScreenOpen)
{
    app.startLoggedIn();
    session().setUserCityID(core::Value("11"));
    session().setUserCityName(core::Value("杭州"));
    open();
    // The refusal is set after opening, so the station list still comes from the default answer.
    app.answer(kHomeCityPath, R"({"flag":0,"msg":"该城市暂未开通","data":null})");

    app.tapRow({1, 3});
    app.waitForAnswers();
    EXPECT_EQ(app.toastTexts(), Strings{"该城市暂未开通"});
    app.advance(2500);
    EXPECT_TRUE(stillOpen());
    EXPECT_TRUE(handed.empty());
    EXPECT_EQ(session().userCityID().text(), "11");
    EXPECT_EQ(session().userCityName().text(), "杭州");
    // After the refusal, the selection returns to the member's stored 杭州 row.
    EXPECT_EQ(selected(), (ui::IndexPath{1, 0}));
    EXPECT_EQ(countPosted("pkoStationChange"), 0);

    // The member may choose again once the service has answered.
    app.answer(kHomeCityPath, R"({"flag":1,"msg":"","data":{}})");
    app.tapRow({1, 2});
    app.waitForAnswers();
    letReturn();
    app.advance(2000);
    ASSERT_EQ(handed.size(), 1U);
    EXPECT_EQ(handed[0].stationID, "13");
}

TEST_F(CityStationTest, AScreenWithoutACallbackStillClosesAfterAChoice)
{
    startAsGuest();
    open(false);
    app.tapRow({1, 1});
    letReturn();
    EXPECT_FALSE(stillOpen());
    // With no callback set, the choice is still stored and the screen still pops.
    EXPECT_EQ(session().localCityName().text(), "宁波");
}

TEST_F(CityStationTest, TheScreenPopsOnlyWhileItIsOnTop)
{
    startAsGuest();
    open();
    app.tapRow({1, 0});
    // Another screen comes over it before the return.
    app.open(std::make_shared<ZQViewController>());
    letReturn();
    ASSERT_EQ(handed.size(), 1U);
    EXPECT_EQ(app.topScreen()->className(), "ZQViewController");
}

} // namespace
