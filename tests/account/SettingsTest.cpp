// The settings as a member uses them: the four entries and what each
// opens, the logout that forgets the session on the phone before the
// service answers, and the fixed pages about and special statement.

#include "account/ZQAboutUsVC.h"
#include "account/ZQSettingVC.h"
#include "account/ZQStatementVCViewController.h"
#include "api/ZQUserInfoAD.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextView.h"
#include "shell/ZQUtils.h"
#include "tests/account/MineSteps.h"
#include "tests/service/Gzipped.h"
#include "tests/support/AppSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr const char* kLogout = "safe/safe-my/log-out";
// Its count stays at one through a logout, so the notice the logout posts brings no new request
// here.
constexpr const char* kSettingsSummaryPath = "safe/safe-my/index";

class SettingsTest : public testing::Test {
protected:
    // Every test starts logged in, with the settings screen on top.
    void SetUp() override
    {
        app.startLoggedIn();
        accounttest::openSettings(app);
    }

    int refreshes() const
    {
        const auto posted = app.posted();
        return static_cast<int>(std::count(posted.begin(), posted.end(), "LocalUserInfoRefreshed"));
    }

    // "退出登录", then the sheet's answer.
    void logOut(const std::string& choice)
    {
        // Logout is a button on the settings screen, not a table row. Its sheet must carry exactly
        // this title.
        app.tap(*dynamic_cast<ZQSettingVC&>(*app.topScreen()).logoutBtn());
        ASSERT_EQ(app.alertTitles(), std::vector<std::string>{"确定要退出登录吗"});
        app.tapAlertButton(choice);
    }

    apptest::AppSession app;
};

TEST_F(SettingsTest, ListsFourEntriesInTwoGroupsEachOpeningItsPage)
{
    struct Case {
        ui::IndexPath path;
        std::string title;
        std::string screen;
    };
    const std::vector<Case> cases = {{{0, 0}, "关于我们", "ZQAboutUsVC"},
                                     {{1, 0}, "欢迎页", "UserGuideViewController"},
                                     {{1, 1}, "意见反馈", "ZQFeedbackVC"},
                                     {{1, 2}, "特别声明", "ZQStatementVCViewController"}};
    EXPECT_EQ(app.topScreen()->title(), "设置");
    auto& table = app.table();
    ASSERT_EQ(table.numberOfSections(), 2);
    EXPECT_EQ(table.numberOfRowsInSection(0), 1);
    EXPECT_EQ(table.numberOfRowsInSection(1), 3);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(app.table().cellForRowAtIndexPath(c.path)->textLabel().text(), c.title);
        app.tapRow(c.path);
        app.settle();
        EXPECT_EQ(app.topScreen()->className(), c.screen);
        // Popping without animation puts the settings table back on top before the next case taps
        // its row.
        app.topNavigation()->popViewControllerAnimated(false);
        app.settle();
    }
}

TEST_F(SettingsTest, TheLogoutForgetsTheSessionBeforeTheServiceAnswers)
{
    const int before = refreshes();
    // The answer comes late, so the checks below run while the logout request is still pending.
    app.answerRaw(
        kLogout, fixture::Response{200, "application/json; charset=utf-8", R"({"flag":1,"msg":"","data":null})", 1000});
    logOut("退出登录");
    // Gone on the phone at once; the tab, told, asks for nothing.
    EXPECT_FALSE(ZQUserInfoAD::isLogin());
    EXPECT_EQ(refreshes(), before + 1);
    // A loading spinner stays up while the logout request is pending.
    EXPECT_EQ(app.spinnerTexts(), std::vector<std::string>{"加载中..."});
    EXPECT_EQ(app.topScreen()->className(), "ZQSettingVC");

    app.waitForAnswers();
    const auto sent = app.requestsTo(kLogout);
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0].field("Token"), apptest::AppSession::kToken);
    EXPECT_EQ(app.requestsTo(kSettingsSummaryPath).size(), 1U);
    // Agreed: back to the tab, which asks for a login.
    app.settle();
    app.settle();
    ASSERT_NE(app.presented(), nullptr);
    EXPECT_EQ(app.topScreen()->className(), "ZQLoginVC");
}

TEST_F(SettingsTest, ARefusedOrFailedLogoutLeavesTheMemberLoggedOutOnThePhone)
{
    struct Case {
        std::string name;
        fixture::Response answer;
        std::string toast;
    };
    // A flag 0 answer toasts the service's msg. An HTTP 500, and a gzipped body that unpacks to
    // one byte past kAnswerLimit, both toast the generic failure text.
    const std::vector<Case> cases = {
        {"refused",
         {200, "application/json; charset=utf-8", R"({"flag":0,"msg":"退出失败","data":null})", 0},
         "退出失败"},
        {"failed", {500, "text/plain", "down", 0}, "请求失败..."},
        {"packed over the bound",
         fixture::gzipped(
             {200, "application/json; charset=utf-8", std::string(net::HttpClient::kAnswerLimit + 1, ' '), 0}),
         "请求失败..."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The token is restored for each case, because the previous case's logout cleared it.
        ZQUserInfoAD::defaultUserInfoAD().setUserZQToken(core::Value(apptest::AppSession::kToken));
        app.answerRaw(kLogout, c.answer);
        logOut("退出登录");
        app.waitForAnswers();
        // In every case the member is already logged out on the phone, whatever the service
        // answered.
        EXPECT_FALSE(ZQUserInfoAD::isLogin());
        EXPECT_EQ(app.toastTexts(), std::vector<std::string>{c.toast});
        EXPECT_EQ(app.topScreen()->className(), "ZQSettingVC");
        // Clearing the toast keeps the next case's toastTexts to its own single entry.
        app.advance(2500);
    }
}

TEST_F(SettingsTest, ALogoutWhoseConnectionDropsReachesTheServiceOnce)
{
    // The service reads the logout and hangs up without an answer, on a
    // connection the earlier requests left open.
    fixture::Response dropped;
    dropped.dropConnection = true;
    app.answerRaw(kLogout, dropped);
    logOut("退出登录");
    app.waitForAnswers();
    // The dropped connection does not lead to a second logout request.
    EXPECT_EQ(app.requestsTo(kLogout).size(), 1U);
    EXPECT_EQ(app.toastTexts(), std::vector<std::string>{"请求失败..."});
    EXPECT_FALSE(ZQUserInfoAD::isLogin());
    app.advance(2500);
}

TEST_F(SettingsTest, CancellingTheLogoutKeepsTheSession)
{
    logOut("取消");
    EXPECT_TRUE(ZQUserInfoAD::isLogin());
    EXPECT_TRUE(app.requestsTo(kLogout).empty());
    EXPECT_EQ(app.topScreen()->className(), "ZQSettingVC");
}

TEST_F(SettingsTest, AboutShowsTheVersionAndItsTextInTheScreensSize)
{
    app.tapRow({0, 0});
    app.settle();
    auto& about = dynamic_cast<ZQAboutUsVC&>(*app.topScreen());
    EXPECT_EQ(about.title(), "关于我们");
    // The version follows a fixed prefix and ends with a trailing space.
    EXPECT_EQ(about.versionNumberLabel()->text(), "当前版本号：" + ZQUtils::appVersion() + " ");
    const auto text = about.aboutTextView()->attributedText();
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(text->fontAt(0)->size, 20);
    EXPECT_EQ(text->lineSpacingAt(0), 5);
    EXPECT_FALSE(text->string().empty());

    struct Case {
        ui::Size size;
        double scale;
        double font;
    };
    // The font depends on both size and scale: 320x568@2 gives 14, 414x736@3 gives 20 and
    // 375x667@3 gives 14.
    for (const auto& c : {Case{{320, 568}, 2, 14}, Case{{414, 736}, 3, 20}, Case{{375, 667}, 3, 14}}) {
        ui::Screen::main().setSize(c.size);
        ui::Screen::main().setScale(c.scale);
        EXPECT_EQ(ZQAboutUsVC::aboutFontSize(), c.font) << c.size.width << "x" << c.size.height << "@" << c.scale;
    }
    // The main screen is reset so later tests see its default size and scale.
    ui::Screen::main().reset();
}

TEST_F(SettingsTest, TheSpecialStatement)
{
    app.tapRow({1, 2});
    app.settle();
    auto& statement = dynamic_cast<ZQStatementVCViewController&>(*app.topScreen());
    EXPECT_EQ(statement.title(), "特别声明");
    EXPECT_EQ(statement.stateLable()->text(),
              "\t 途沃车险在此声明, 您通过本软件参加的任何商业活动或途沃车险相关活动, 均与Apple Inc.无关");
}

} // namespace
