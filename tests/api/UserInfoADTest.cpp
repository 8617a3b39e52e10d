/*
 * Tests the session store ZQUserInfoAD together with the user defaults it writes. The tests cover
 * what a restart reads back, what logging out clears and what it keeps, how the token decides
 * whether someone is logged in, when relogin shows the login, and that the token stays out of the
 * log. TemporaryHome's restart() drops both shared stores, so the next access reads the files
 * again, as a new launch would.
 */
#include "TemporaryHome.h"

#include "api/ZQAppHooks.h"
#include "api/endpoints/ZQIndexScoreHttp.h"
#include "platform/core/Json.h"

namespace {

using core::Value;

class SessionStore : public TemporaryHome {
protected:
    // Looked up on each call, because restart() replaces the shared store and a reference kept
    // from before would be to the dropped store.
    static ZQUserInfoAD& store() { return ZQUserInfoAD::defaultUserInfoAD(); }
    static core::UserDefaults& defaults() { return core::UserDefaults::standard(); }

    // Sets every session field a login produces, the index score included, so each test can check
    // any of them after a restart or a logout.
    void logIn()
    {
        store().setUserZQToken(Value("tok-123456"));
        store().setMemberID(Value("77"));
        store().setUserZQPhone(Value("13800138000"));
        store().setUserCityID(Value("310100"));
        store().setUserCityName(Value("上海"));
        store().setLocalCityID(Value("110100"));
        store().setLocalCityName(Value("北京"));
        store().setUserChecked(Value("1"));
        store().setUserZQCheck(Value("checked"));
        store().setIsAgent(true);
        store().setDeviceToken(Value("device-1"));
        store().setBPushChannelid(Value("channel-1"));
        auto score = ZQIndexScoreData::create();
        score->setModelFromValue(*core::parseJson(R"({"UsefulScore":"12"})"));
        store().setUserIndexScore(score);
    }
};

TEST_F(SessionStore, SessionSurvivesARestart)
{
    logIn();
    restart();
    EXPECT_TRUE(ZQUserInfoAD::isLogin());
    EXPECT_EQ(store().userZQToken().text(), "tok-123456");
    EXPECT_EQ(store().userCityName().text(), "上海");
    EXPECT_TRUE(store().isAgent());
    EXPECT_EQ(store().userCheck().text(), "checked");
    ASSERT_TRUE(store().indexScoreData());
    // Read back at creation only for some keys, although these are stored.
    EXPECT_TRUE(store().MemberID().isUnset());
    // The device token is still in the defaults under deviceTokenID, even though the restarted
    // store does not load it into memory.
    EXPECT_TRUE(store().deviceToken().isUnset());
    EXPECT_EQ(defaults().stringForKey("deviceTokenID"), "device-1");
}

TEST_F(SessionStore, LogoutTableOfWhatStaysAndWhatGoes)
{
    logIn();
    // Logout clears the member's keys both in memory and in the defaults, but keeps the local
    // city, the device token and the push channel.
    ZQUserInfoAD::clearTokenAndUID();
    EXPECT_FALSE(ZQUserInfoAD::isLogin());
    EXPECT_TRUE(store().userCityID().isUnset());
    EXPECT_EQ(store().localCityID().text(), "110100");
    // Forgotten in memory too, so a second member never sees these.
    EXPECT_TRUE(store().MemberID().isUnset());
    EXPECT_TRUE(store().userCheck().isUnset());
    EXPECT_FALSE(store().indexScoreData());
    EXPECT_EQ(store().deviceToken().text(), "device-1");

    for (const char* gone : {"ZQUserID", "ZQUserToken", "ZQuserCheck", "indexScore", "ZQUserPhone", "ZQCityID",
                             "ZQCityName", "ZQCarRepoID", "UserCheck", "MemberID", "ZQActivityUrl"}) {
        EXPECT_TRUE(defaults().objectForKey(gone).isUnset()) << gone;
    }
    for (const char* kept : {"localcityid", "localcityname", "deviceTokenID", "BPushChannelID"}) {
        EXPECT_FALSE(defaults().objectForKey(kept).isUnset()) << kept;
    }
    // isAgent is written as false rather than removed, so its key stays present.
    EXPECT_FALSE(defaults().boolForKey("isAgent"));
    EXPECT_FALSE(defaults().objectForKey("isAgent").isUnset());

    // After a restart, nothing the logout cleared comes back, and the local city is still read.
    restart();
    EXPECT_FALSE(ZQUserInfoAD::isLogin());
    EXPECT_EQ(store().localCityID().text(), "110100");
}

TEST_F(SessionStore, TokenNilIsLoggedOutAndEmptyTextIsLoggedIn)
{
    // The text nil counts as no token, while the empty text counts as a token.
    store().setUserZQToken(Value("nil"));
    EXPECT_FALSE(ZQUserInfoAD::isLogin());
    store().setUserZQToken(Value(""));
    EXPECT_TRUE(ZQUserInfoAD::isLogin());
}

TEST_F(SessionStore, ReloginPresentsTheLoginOnlyWhenLoggedOut)
{
    int presented = 0;
    ZQAppHooks::current().presentLogin = [&] { ++presented; };
    store().setUserZQToken(Value("tok-123456"));
    // With a token set, relogin does not present the login; after logout it presents it once,
    // through the hook.
    ZQUserInfoAD::userRelogin();
    EXPECT_EQ(presented, 0);
    ZQUserInfoAD::clearTokenAndUID();
    ZQUserInfoAD::userRelogin();
    EXPECT_EQ(presented, 1);
    // Clears the hook so later tests never call into this test's counter, which no longer exists
    // after the test ends.
    ZQAppHooks::current().presentLogin = nullptr;
}

TEST_F(SessionStore, KeptFiguresAreACopy)
{
    auto answer = ZQIndexScoreData::create();
    answer->setModelFromValue(*core::parseJson(R"({"UsefulScore":"12"})"));
    // The store keeps its own copy, so refilling the answer afterwards leaves the stored score at
    // 12.
    store().setIndexScoreData(answer);
    answer->setModelFromValue(*core::parseJson(R"({"UsefulScore":"99"})"));
    EXPECT_EQ(store().indexScoreData()->UsefulScore().text(), "12");
}

TEST_F(SessionStore, TheTokenNeverReachesTheLog)
{
    store().setUserZQToken(Value("tok-secret-42"));
    // The line written to the log contains the token held in the store, yet the capture must not
    // contain it.
    core::Log::line("answer for tok-secret-42");
    EXPECT_FALSE(core::Log::contains("tok-secret-42"));
}

} // namespace
