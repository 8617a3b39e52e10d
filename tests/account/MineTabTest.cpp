// The "我的" tab as a member sees it: the summary in the header with the
// level bar and the certification state, the order badge and the activity
// label, the points detail, the rows and what each opens, the reloads,
// and the login it asks for while nobody is logged in.

#include "account/ZQAgentAtestVC.h"
#include "account/ZQMyPointsVC.h"
#include "account/ZQSetingVC.h"
#include "api/ZQUserInfoAD.h"
#include "mall/ZQShareFriendVC.h"
#include "mall/ZQWebViewCtrl.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Settings.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "quote/ZQInsuranceTypeCell.h"
#include "shell/AppDelegate.h"
#include "shell/ZQLoginVC.h"
#include "tests/account/MineSteps.h"
#include "tests/support/AppSession.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Path of the member summary request; whatever answer is registered here is what the tab gets on
// each load, refresh notice or pull.
constexpr const char* kSummary = "safe/safe-my/index";

// A summary answer: the demo member with the fields given replacing theirs.
std::string summary(const std::string& fields, const std::string& percent = "60")
{
    // The given fields go first inside "data", and a comma follows them only when there are some,
    // so summary("") is still valid JSON; for example, summary(R"("prove":"0")", "30") yields data
    // {"prove":"0","MemberName":...} with levelInfo.percent "30".
    return R"({"flag":1,"msg":"","data":{)" + fields + (fields.empty() ? "" : ",") +
           R"("MemberName":"王小明","scoreTotal":"320","my_scoreTotal":"200",)"
           R"("friend_scoreTotal":"120","total_score":"1580","current_month_score":"320","InvitationCode":"TW8K2Q",)"
           R"("InvitationStatus":"1","levelInfo":{"level":"2","levelName":"白银会员","percent":")" +
           percent + R"("}}})";
}

// Each test starts from a logged-in session; the tab is not opened until a test registers its
// first summary answer.
class MineTabTest : public testing::Test {
protected:
    void SetUp() override { app.startLoggedIn(); }

    // The answer is registered before the tab opens, because opening the tab sends the first
    // summary request.
    ZQSetingVC& openTab(const std::string& answer)
    {
        app.answer(kSummary, answer);
        accounttest::openMineTab(app);
        return tab();
    }

    // Reaches the controller through the third tab's first child; the reference dynamic_cast
    // throws std::bad_cast if that child is of another type.
    ZQSetingVC& tab() const
    {
        auto& tabs = *AppDelegate::shareAppDelegate()->tabBarController();
        return dynamic_cast<ZQSetingVC&>(*tabs.viewControllers()[2]->childViewControllers().front());
    }

    // Reads section 0 of whichever table the session shows, so it only means the tab's rows while
    // the tab is on top.
    ZQInsuranceTypeCell& row(int index)
    {
        return dynamic_cast<ZQInsuranceTypeCell&>(*app.table().cellForRowAtIndexPath({0, index}));
    }

    apptest::AppSession app;
};

TEST_F(MineTabTest, ShowsTheMembersSummaryInTheHeader)
{
    // Certification state "2", at half a level.
    auto& mine = openTab(summary(R"("prove":"2","Avatar":"/images/pixel.png")", "50"));
    EXPECT_EQ(mine.title(), "我的");
    EXPECT_EQ(mine.userNameLabel()->text(), "王小明");
    EXPECT_EQ(mine.monthEamLabel()->text(), "320");
    EXPECT_EQ(mine.monthSetLabel()->text(), "200");
    EXPECT_EQ(mine.monthFriendLabel()->text(), "120");
    EXPECT_EQ(mine.vipLabel()->text(), "2");
    EXPECT_EQ(mine.userCasteLabel()->text(), "白银会员");
    EXPECT_EQ(mine.renzhenBtn()->currentTitle(), "已认证");
    // Half of a 200-point track, less the bar's inset; the third mark waits
    // for a full level.
    ASSERT_NE(mine.levelBar(), nullptr);
    // The track is 200 wide, and 50 percent of 200 is 100, so the expected bar is 97.
    EXPECT_DOUBLE_EQ(mine.vipImageView()->frame().width(), 200);
    EXPECT_DOUBLE_EQ(mine.levelBar()->frame().width(), 97);
    EXPECT_FALSE(mine.vipOneImage()->isHidden());
    EXPECT_TRUE(mine.vipThreeImage()->isHidden());
    // The avatar picture came from the service's address.
    ASSERT_NE(mine.avatarBtn()->currentBackgroundImage(), nullptr);
    EXPECT_NE(mine.avatarBtn()->currentBackgroundImage()->name().find("images/pixel.png"), std::string::npos);
    // One request on opening, and it carries the session's token.
    const auto sent = app.requestsTo(kSummary);
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0].field("Token"), apptest::AppSession::kToken);
    // No loading text is left over once the answer arrives.
    EXPECT_TRUE(app.spinnerTexts().empty());
}

// Five percent values, each with the bar width and third-mark state it must produce.
TEST_F(MineTabTest, TheLevelBarFollowsEachSummaryAndStaysWithinItsTrack)
{
    struct Case {
        std::string percent;
        double width;
        bool thirdMark;
    };
    // 100 expects 175 rather than 197, and 30 expects 60 less 3, so 57; 250 is held to the 200
    // track, and 0 and -40 both give 0 instead of a negative width; the third mark shows from 100
    // up.
    const std::vector<Case> cases = {
        {"100", 175, true}, {"30", 57, false}, {"0", 0, false}, {"250", 200, true}, {"-40", 0, false}};
    // The tab is opened once; each case then swaps the answer and posts the refresh notice, which
    // makes the tab send the summary request again.
    auto& mine = openTab(summary(R"("prove":"0")", "50"));
    for (const auto& c : cases) {
        SCOPED_TRACE("percent " + c.percent);
        app.answer(kSummary, summary(R"("prove":"0")", c.percent));
        core::NotificationCenter::defaultCenter().post("LocalUserInfoRefreshed");
        app.waitForAnswers();
        EXPECT_DOUBLE_EQ(mine.levelBar()->frame().width(), c.width);
        EXPECT_EQ(mine.vipThreeImage()->isHidden(), !c.thirdMark);
    }
}

// With no Avatar field the header shows the bundled picture, and state "1" reads as awaiting
// review.
TEST_F(MineTabTest, AMemberWithoutAnAvatarShowsTheAppsOwn)
{
    auto& mine = openTab(summary(R"("prove":"1")"));
    ASSERT_NE(mine.avatarBtn()->currentBackgroundImage(), nullptr);
    EXPECT_EQ(mine.avatarBtn()->currentBackgroundImage()->name(), "morentouxiang.png");
    EXPECT_EQ(mine.renzhenBtn()->currentTitle(), "等待审核");
}

// Order badge and activity label cases, with an assumed screen width of 375.
TEST_F(MineTabTest, TheOrderBadgeAndTheActivityLabelOfTheFirstRow)
{
    struct Case {
        std::string orders;
        std::string activity;
        bool badge;
        std::string badgeText;
        bool label;
        double labelX;
    };
    const double width = 375;
    // Counts of 7 and 12 show as given and 120 is shown as "99"; "0" and "" show no badge; the
    // activity label appears for "1" at x 375-178 = 197 alone, and at x 100 beside a badge.
    const std::vector<Case> cases = {
        {"0", "0", false, "", false, 0},    {"7", "0", true, "7", false, 0},          {"12", "0", true, "12", false, 0},
        {"120", "0", true, "99", false, 0}, {"0", "1", false, "", true, width - 178}, {"3", "1", true, "3", true, 100},
        {"", "", false, "", false, 0},
    };
    auto& mine = openTab(summary(R"("prove":"0")"));
    for (const auto& c : cases) {
        SCOPED_TRACE("order_count \"" + c.orders + "\", douleAllowStatus \"" + c.activity + "\"");
        // The message text is fixed, so only order_count and douleAllowStatus vary from case to
        // case.
        app.answer(kSummary, summary(R"("prove":"0","order_count":")" + c.orders + R"(","douleAllowStatus":")" +
                                     c.activity + R"(","douleAllowStatusMsg":"双倍积分")"));
        // Each case reloads through a pull; the later test counting requests shows that a pull
        // sends a fresh request.
        app.pullToRefresh(app.table());
        app.waitForAnswers();
        // The header goes back to rest.
        app.advance(1000);
        auto& first = row(0);
        EXPECT_EQ(first.userNameLB()->text(), "我的订单");
        auto& badge = mine.orderLabel();
        // Being shown means both visible and attached to the first row's content view; a hidden
        // label or one left on a reused cell fails the check.
        EXPECT_EQ(!badge.isHidden() && badge.superview() == &first.contentView(), c.badge);
        if (c.badge) {
            EXPECT_EQ(badge.text(), c.badgeText);
        }
        auto& label = mine.huodonLB();
        EXPECT_EQ(!label.isHidden() && label.superview() == &first.contentView(), c.label);
        if (c.label) {
            EXPECT_EQ(label.text(), "双倍积分");
            EXPECT_DOUBLE_EQ(label.frame().x(), c.labelX);
        }
        // Other rows never carry them.
        EXPECT_NE(badge.superview(), &row(1).contentView());
    }
}

// The points row detail depends on the certification state and score_count.
TEST_F(MineTabTest, ThePointsRowShowsThePointsToExchangeOnlyToAnAttestedMember)
{
    struct Case {
        std::string prove;
        std::string count;
        std::string detail;
    };
    const std::vector<Case> cases = {
        {"2", "5", "5"}, {"2", "0", ""}, {"0", "5", "实名认证方可兑换"}, {"3", "9", "实名认证方可兑换"}};
    openTab(summary(R"("prove":"0")"));
    for (const auto& c : cases) {
        SCOPED_TRACE("prove " + c.prove + ", score_count " + c.count);
        app.answer(kSummary, summary(R"("prove":")" + c.prove + R"(","score_count":")" + c.count + R"(")"));
        core::NotificationCenter::defaultCenter().post("LocalUserInfoRefreshed");
        app.waitForAnswers();
        EXPECT_EQ(row(1).textLB()->text(), c.detail);
    }
    // The friends row carries a fixed detail that does not depend on the summary.
    EXPECT_EQ(row(2).textLB()->text(), "邀请好友，他出单，你收益");
}

// Rows 0 to 6 in order, with the class and title each must push.
TEST_F(MineTabTest, EachRowOpensItsScreenWithTheTabBarHidden)
{
    struct Case {
        int row;
        std::string screen;
        std::string title;
    };
    const std::vector<Case> cases = {
        {0, "ZQOrderListVC", "我的订单"}, {1, "ZQMyPointsVC", "我的积分"},           {2, "ZQShareFriendVC", "我的好友"},
        {3, "ZQPresentVC", "我的礼品"},   {4, "ZQMyLocationVC", "保单邮寄地址管理"}, {5, "ZQWebViewCtrl", "帮助"},
        {6, "ZQSettingVC", "设置"},
    };
    // State "2", so no row is turned aside by a missing attestation.
    openTab(summary(R"("prove":"2")"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        app.tapRow({0, c.row});
        app.settle();
        app.waitForAnswers();
        // ASSERT stops the loop here, since the back tap below would otherwise act on the wrong
        // screen.
        ASSERT_EQ(app.topScreen()->className(), c.screen);
        EXPECT_EQ(app.topScreen()->title(), c.title);
        EXPECT_TRUE(app.topScreen()->hidesBottomBarWhenPushed);
        app.tapBack();
        app.settle();
        app.waitForAnswers();
        // The clock is moved on so that anything timed by the visit is over before the next row is
        // tapped.
        app.advance(2500);
    }
}

// The pushed screens receive figures taken from the summary the tab last loaded.
TEST_F(MineTabTest, ThePointsFriendsAndHelpAreOpenedWithWhatTheSummarySays)
{
    openTab(summary(R"("prove":"2")"));
    app.tapRow({0, ZQSetingVC::kPointsRow});
    app.settle();
    auto& points = dynamic_cast<ZQMyPointsVC&>(*app.topScreen());
    // "1580" is the summary's total_score; "320" matches the summary's scoreTotal and
    // current_month_score alike.
    EXPECT_EQ(points.pointsNum(), "1580");
    EXPECT_EQ(points.userScore(), "320");
    app.tapBack();
    app.settle();

    app.tapRow({0, ZQSetingVC::kFriendsRow});
    app.settle();
    auto& friends = dynamic_cast<ZQShareFriendVC&>(*app.topScreen());
    EXPECT_EQ(friends.invitationStaus(), "1");
    EXPECT_EQ(friends.invitationCode(), "TW8K2Q");
    app.tapBack();
    app.settle();

    app.tapRow({0, ZQSetingVC::kHelpRow});
    app.settle();
    auto& help = dynamic_cast<ZQWebViewCtrl&>(*app.topScreen());
    // The help page address is the configured web host with the "#/help" route.
    EXPECT_EQ(help.url(), core::Settings::current().webHost + "#/help");
    app.waitForAnswers();
}

// Opening the attestation screen with the state taken from the last summary.
TEST_F(MineTabTest, TheCertificationButtonOpensTheAttestationInTheMembersState)
{
    struct Case {
        std::string prove;
        bool agentType;
        std::optional<std::string> detail;
    };
    // States "0" to "3" each map to an agent type and a detail text; the unknown "9" still sets
    // the agent type but gives no detail at all.
    const std::vector<Case> cases = {{"0", false, "未认证"},
                                     {"1", true, "等待审核"},
                                     {"2", true, "审核通过"},
                                     {"3", true, "认证不通过"},
                                     {"9", true, std::nullopt}};
    auto& mine = openTab(summary(R"("prove":"0")"));
    for (const auto& c : cases) {
        SCOPED_TRACE("prove " + c.prove);
        app.answer(kSummary, summary(R"("prove":")" + c.prove + R"(")"));
        core::NotificationCenter::defaultCenter().post("LocalUserInfoRefreshed");
        app.waitForAnswers();
        // The button is tapped again after every refresh, so each case reads the state of the
        // latest summary.
        app.tap(*mine.renzhenBtn());
        app.settle();
        auto& attest = dynamic_cast<ZQAgentAtestVC&>(*app.topScreen());
        EXPECT_EQ(attest.agentType(), c.agentType);
        EXPECT_EQ(attest.detailText(), c.detail);
        app.waitForAnswers();
        app.tapBack();
        app.settle();
        app.advance(2500);
    }
}

// A refused summary on the first load.
TEST_F(MineTabTest, ARefusedSummaryKeepsWhatWasShownAndTheAttestationOpensAsNotAttested)
{
    // A flag of 0 with null data is a refusal; its msg is what the toast must show.
    auto& mine = openTab(R"({"flag":0,"msg":"会员信息读取失败","data":null})");
    EXPECT_EQ(app.toastTexts(), std::vector<std::string>{"会员信息读取失败"});
    // Nothing from an answer was applied, so the level stays "0" and the badge stays hidden.
    EXPECT_EQ(mine.vipLabel()->text(), "0");
    EXPECT_TRUE(mine.orderLabel().isHidden());
    app.advance(2500);
    app.tap(*mine.renzhenBtn());
    app.settle();
    auto& attest = dynamic_cast<ZQAgentAtestVC&>(*app.topScreen());
    EXPECT_FALSE(attest.agentType());
    // With no state loaded, the attestation screen opens as for state "0".
    EXPECT_EQ(attest.detailText(), std::optional<std::string>("未认证"));
    app.waitForAnswers();
    app.tapBack();
    app.settle();

    // A good summary through the notice sets the badge to 4.
    app.answer(kSummary, summary(R"("prove":"2","order_count":"4")"));
    core::NotificationCenter::defaultCenter().post("LocalUserInfoRefreshed");
    app.waitForAnswers();
    EXPECT_EQ(mine.orderLabel().text(), "4");
    // A later refused pull must leave both the badge and the name as they were.
    app.answer(kSummary, R"({"flag":0,"msg":"会员信息读取失败","data":null})");
    app.pullToRefresh(app.table());
    app.waitForAnswers();
    EXPECT_EQ(mine.orderLabel().text(), "4");
    EXPECT_EQ(mine.userNameLabel()->text(), "王小明");
    app.advance(2500);
}

// Request counts after each trigger: 1 on load, still 1 after leaving the tab and coming back, 2
// after the notice, 3 after a pull.
TEST_F(MineTabTest, TheSummaryIsAskedForOnLoadOnRefreshNoticesAndPullsButNotOnEachAppearance)
{
    openTab(summary(R"("prove":"0")"));
    EXPECT_EQ(app.requestsTo(kSummary).size(), 1U);
    app.tapTab(0);
    app.tapTab(2);
    app.settle();
    EXPECT_EQ(app.requestsTo(kSummary).size(), 1U);
    core::NotificationCenter::defaultCenter().post("LocalUserInfoRefreshed");
    app.waitForAnswers();
    EXPECT_EQ(app.requestsTo(kSummary).size(), 2U);
    app.pullToRefresh(app.table());
    app.waitForAnswers();
    EXPECT_EQ(app.requestsTo(kSummary).size(), 3U);
    app.advance(1000);
}

// A member whose token has been cleared while the tab is showing.
TEST_F(MineTabTest, AMemberWhoseSessionEndedIsAskedToLogInByEveryRowButHelp)
{
    openTab(summary(R"("prove":"2")"));
    auto& session = ZQUserInfoAD::defaultUserInfoAD();
    // The session ends while the tab shows (another screen logged out); a
    // refresh notice then asks for nothing.
    ZQUserInfoAD::clearTokenAndUID();
    core::NotificationCenter::defaultCenter().post("LocalUserInfoRefreshed");
    app.waitForAnswers();
    // The notice sent no request, since the count is still the one from opening.
    EXPECT_EQ(app.requestsTo(kSummary).size(), 1U);

    // Help is the one row that opens without a session.
    app.tapRow({0, ZQSetingVC::kHelpRow});
    app.settle();
    EXPECT_EQ(app.topScreen()->className(), "ZQWebViewCtrl");
    app.waitForAnswers();
    // Back on the tab, which asks for the login as it appears.
    app.tapBack();
    app.settle();
    ASSERT_NE(app.presented(), nullptr);
    EXPECT_EQ(app.topScreen()->className(), "ZQLoginVC");
    // The token is restored before the login is dismissed, so the tab finds a session when it
    // appears again and does not present the login once more.
    session.setUserZQToken(core::Value(apptest::AppSession::kToken));
    app.presented()->dismissViewControllerAnimated(false);
    app.settle();

    // Every row but 5 (help); each tap clears the token first, so every row is checked with no
    // session.
    for (int rowIndex : {0, 1, 2, 3, 4, 6}) {
        SCOPED_TRACE(rowIndex);
        ZQUserInfoAD::clearTokenAndUID();
        app.tapRow({0, rowIndex});
        app.settle();
        ASSERT_NE(app.presented(), nullptr);
        EXPECT_EQ(app.topScreen()->className(), "ZQLoginVC");
        // The login is marked "mine", the same mark the logged-out tab uses.
        EXPECT_EQ(dynamic_cast<ZQLoginVC&>(*app.topScreen()).mark(), "mine");
        // Logged in meanwhile, the tab stays as it is once the login goes.
        session.setUserZQToken(core::Value(apptest::AppSession::kToken));
        app.presented()->dismissViewControllerAnimated(false);
        app.settle();
        EXPECT_EQ(app.presented(), nullptr);
        // After the dismissal only the tab is on the navigation stack; the tapped row's screen was
        // never pushed.
        EXPECT_EQ(app.stack(), std::vector<std::string>{"ZQSetingVC"});
    }
    ZQUserInfoAD::clearTokenAndUID();
    // The message button also asks for the login while there is no session.
    app.tap(app.findByName("messageBtn"));
    app.settle();
    EXPECT_EQ(app.topScreen()->className(), "ZQLoginVC");
    session.setUserZQToken(core::Value(apptest::AppSession::kToken));
    app.presented()->dismissViewControllerAnimated(false);
    app.settle();
}

TEST_F(MineTabTest, TheMessageButtonOpensTheMessageCentre)
{
    openTab(summary(R"("prove":"2")"));
    app.tap(app.findByName("messageBtn"));
    app.settle();
    app.waitForAnswers();
    EXPECT_EQ(app.topScreen()->className(), "ZQMsgCenterVC");
    EXPECT_EQ(app.topScreen()->title(), "我的消息");
    EXPECT_TRUE(app.topScreen()->hidesBottomBarWhenPushed);
}

TEST_F(MineTabTest, TheAvatarOpensTheProfile)
{
    auto& mine = openTab(summary(R"("prove":"2")"));
    app.tap(*mine.avatarBtn());
    app.settle();
    app.waitForAnswers();
    EXPECT_EQ(app.topScreen()->className(), "ZQUserInfoEditVC");
}

// Logged out: the tab asks for the login itself.

class LoggedOutMineTabTest : public testing::Test {
protected:
    // The app is marked as launched before and then launched with no one logged in.
    void SetUp() override
    {
        app.markLaunchedBefore();
        app.launch();
    }

    apptest::AppSession app;
};

// Without a session, the login is presented each time the tab is chosen.
TEST_F(LoggedOutMineTabTest, TheTabPresentsTheLoginOnEveryAppearance)
{
    auto& tabs = *AppDelegate::shareAppDelegate()->tabBarController();
    app.tapTab(2);
    app.settle();
    ASSERT_NE(app.presented(), nullptr);
    EXPECT_EQ(app.topScreen()->className(), "ZQLoginVC");
    EXPECT_EQ(dynamic_cast<ZQLoginVC&>(*app.topScreen()).mark(), "mine");
    // While no one is logged in, the tab sends no summary request.
    EXPECT_TRUE(app.requestsTo(kSummary).empty());

    // Closed without a login: back to the first tab.
    app.tapBack();
    app.settle();
    app.waitForAnswers();
    EXPECT_EQ(app.presented(), nullptr);
    // Closing the login returns to the first tab instead of leaving the third one empty.
    EXPECT_EQ(tabs.selectedIndex(), 0);

    app.tapTab(2);
    app.settle();
    EXPECT_EQ(app.topScreen()->className(), "ZQLoginVC");
    app.advance(1000);
}

// A full login from the tab: phone, code request, code, login.
TEST_F(LoggedOutMineTabTest, ALoginFromTheTabBringsTheSummary)
{
    app.answer(kSummary, summary(R"("prove":"2","order_count":"7")"));
    app.tapTab(2);
    app.settle();
    app.typeInto(app.findByName("phoneNumTF"), apptest::AppSession::kPhone);
    app.tap(app.findByName("checkNumBtn"));
    app.waitForAnswers();
    // Time passes after the code request before the code is typed.
    app.advance(2500);
    app.typeInto(app.findByName("checkNumTF"), "123456");
    app.tap(app.findByName("loginBtn"));
    app.waitForAnswers();
    app.settle();
    // The clock is advanced so the login's closing and the summary request that follows both
    // complete.
    app.advance(1500);
    app.waitForAnswers();
    EXPECT_EQ(app.presented(), nullptr);
    // Exactly one summary request is sent after the login, and it carries the new token.
    ASSERT_EQ(app.requestsTo(kSummary).size(), 1U);
    EXPECT_EQ(app.requestsTo(kSummary)[0].field("Token"), apptest::AppSession::kToken);
    EXPECT_TRUE(app.isShowing("王小明"));
    app.advance(2500);
}

} // namespace
