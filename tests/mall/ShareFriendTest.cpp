// Invite friends as a member uses it: the ranking with its figures and
// rank labels, the records under the other tab, each list paging on its
// own, the member's code copied, the inviter's code entered, the rules and
// the share of an invitation.

#include "mall/ZQShareFriendCell.h"
#include "mall/ZQShareFriendVC.h"
#include "mall/ZQShareRangCell.h"
#include "mall/ZQWebViewCtrl.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Settings.h"
#include "platform/sdk/MessageComposer.h"
#include "platform/sdk/WeChatClient.h"
#include "platform/sdk/WeiboClient.h"
#include "platform/ui/Image.h"
#include "platform/ui/Pasteboard.h"
#include "tests/support/AppSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Drives the invite-friends screen ZQShareFriendVC through an AppSession whose service answers
// each path with a registered JSON body. The tests check the two tab lists, the code entry, the
// copied code, the rules page and the share panel. SetUp points the share icon at the service's
// one-pixel picture, logs in, and registers the invitation's text. open registers the ranking's
// first page before pushing the screen, which asks for that page on opening. rankCell, ranked and
// namesShown scroll to each row before reading it, so the checks see reused cells as a member
// would.
constexpr const char* kRanking = "safe/safe-agent-level/get-my-safe-month-rank-list";
constexpr const char* kRecords = "safe/safe-agent-level/get-my-safe-level-list";
constexpr const char* kAdd = "safe/safe-agent-level/add-safe-level";
constexpr const char* kInvite = "safe/safe-my/invite-share";
// Orange circles the first two ranks and colours the member's own row.
const ui::Color kFriendsOrange = ui::Color::rgb(235, 91, 38);
// Green circles only the third rank.
const ui::Color kGreen = ui::Color::rgb(137, 202, 158);

struct Friend {
    std::string name;
    std::string score;
    std::string avatar;
};

// Rows sit under data.rows.scoreRank and the total goes as a string. A friend with an empty avatar
// still carries an empty Avatar field.
std::string ranking(const std::vector<Friend>& friends, int total)
{
    std::string rows;
    for (const auto& [name, score, avatar] : friends) {
        rows += std::string(rows.empty() ? "" : ",") + R"({"Score":")" + score + R"(","MemberName":")" + name +
                R"(","Avatar":")" + avatar + R"("})";
    }
    return R"({"flag":1,"msg":"","data":{"rows":{"scoreRank":[)" + rows + R"(]},"total":")" + std::to_string(total) +
           R"("}})";
}

// Friends named 好友<first> to 好友<first + count - 1>.
std::vector<Friend> friendsFrom(int first, int count)
{
    // Every friend scores 100 and has no picture, so only names and order tell rows apart.
    std::vector<Friend> friends;
    for (int n = first; n < first + count; ++n) {
        friends.push_back({"好友" + std::to_string(n), "100", ""});
    }
    return friends;
}

// Every label inside the view, at any depth.
std::vector<ui::Label*> labelsIn(ui::View& view)
{
    // Depth first, each label before the labels inside it; a label with its own subviews is both
    // kept and searched.
    std::vector<ui::Label*> labels;
    for (const auto& child : view.subviews()) {
        if (auto* label = dynamic_cast<ui::Label*>(child.get())) {
            labels.push_back(label);
        }
        const auto inner = labelsIn(*child);
        labels.insert(labels.end(), inner.begin(), inner.end());
    }
    return labels;
}

// Unlike the ranking, the rows here are a plain array directly under data.rows, and every record
// has the same insertion time.
std::string records(const std::vector<std::string>& names, int total)
{
    std::string rows;
    for (const auto& name : names) {
        rows +=
            std::string(rows.empty() ? "" : ",") + R"({"MemberName":")" + name + R"(","Instime":"2026-12-10 09:30"})";
    }
    return R"({"flag":1,"msg":"","data":{"rows":[)" + rows + R"(],"total":")" + std::to_string(total) + R"("}})";
}

class ShareFriendTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The share needs its image data to be non-empty, so this setting gives it a picture that
        // loads.
        app.setSettings({{"share_icon_url", app.service().baseURL() + "images/pixel.png"}});
        app.startLoggedIn();
        // Every share reads its title, text and link from this answer.
        app.answer(
            kInvite,
            R"({"flag":1,"msg":"","data":{"title":"驾伴邀请","content":"注册领好礼","link":"http://tuvo.example/i/7"}})");
    }

    // Status 1 is a member already invited, who sees no code entry; status 0 shows the entry. The
    // code is the member's own, the one that yaoqingBtn copies.
    ZQShareFriendVC& open(const std::string& firstPage, const std::string& status = "1",
                          const std::string& code = "TW8K2Q")
    {
        app.answer(kRanking, firstPage);
        auto screen = std::make_shared<ZQShareFriendVC>();
        screen->setInvitationStaus(status);
        screen->setInvitationCode(code);
        screen->hidesBottomBarWhenPushed = true;
        app.open(screen);
        app.waitForAnswers();
        return *screen;
    }

    ZQShareFriendCell& rankCell(int row)
    {
        app.scrollToRow({0, row});
        // Scrolling first makes the row's cell exist. The reference cast throws std::bad_cast if
        // the row holds a record cell instead.
        return dynamic_cast<ZQShareFriendCell&>(*app.table().cellForRowAtIndexPath({0, row}));
    }

    // Each row of the ranking as "<rank> <name> <amount>", top to bottom.
    std::vector<std::string> ranked()
    {
        std::vector<std::string> rows;
        // Rows are read one at a time through rankCell, so each read scrolls, and may reuse a
        // cell, before its labels are taken.
        for (int row = 0; row < app.table().numberOfRowsInSection(0); ++row) {
            auto& cell = rankCell(row);
            rows.push_back(cell.rankLabel()->text() + " " + cell.userNameLabel()->text() + " " +
                           cell.userNumLabel()->text());
        }
        return rows;
    }

    // "Page" of each request to the path, in order.
    std::vector<std::string> pagesAsked(const char* path) const
    {
        std::vector<std::string> pages;
        for (const auto& request : app.requestsTo(path)) {
            // A request without a Page field counts as an empty string.
            pages.push_back(request.field("Page").value_or(""));
        }
        return pages;
    }

    // The names shown by the rows of the list, top to bottom.
    std::vector<std::string> namesShown()
    {
        std::vector<std::string> names;
        for (int row = 0; row < app.table().numberOfRowsInSection(0); ++row) {
            app.scrollToRow({0, row});
            auto cell = app.table().cellForRowAtIndexPath({0, row});
            // Either cell type may fill the table, depending on the tab; rows of any other type
            // add no name.
            if (auto* rank = dynamic_cast<ZQShareFriendCell*>(cell)) {
                names.push_back(rank->userNameLabel()->text());
            } else if (auto* record = dynamic_cast<ZQShareRangCell*>(cell)) {
                names.push_back(record->userNameLB()->text());
            }
        }
        return names;
    }

    apptest::AppSession app;
};

TEST_F(ShareFriendTest, TheRankingShowsEachFriendsAmountAsTheServiceCountsIt)
{
    struct Case {
        std::string score;
        std::string shown;
    };
    // Amounts under 1, and an empty score, read 0元. Scores from 1 to 9999 show as given. From
    // 10000 the score is divided by 10000 and shown with two decimals and 万, so 12345 reads 1.23万
    // and 286500 reads 28.65万.
    const std::vector<Case> cases = {{"0", "0元"},        {"0.5", "0元"},        {"1", "1"},
                                     {"9999", "9999"},    {"10000", "1.00万"},   {"12345", "1.23万"},
                                     {"15000", "1.50万"}, {"286500", "28.65万"}, {"", "0元"}};
    std::vector<Friend> friends;
    for (const auto& c : cases) {
        friends.push_back({"好友" + c.score, c.score, ""});
    }
    // Each friend is named after its score, so a failing row names its own case.
    auto& screen = open(ranking(friends, static_cast<int>(friends.size())));

    EXPECT_EQ(screen.title(), "我的好友");
    ASSERT_EQ(app.table().numberOfRowsInSection(0), static_cast<int>(cases.size()));
    for (std::size_t row = 0; row < cases.size(); ++row) {
        EXPECT_EQ(rankCell(static_cast<int>(row)).userNumLabel()->text(), cases[row].shown) << cases[row].score;
    }
    const auto asked = app.requestsTo(kRanking);
    ASSERT_EQ(asked.size(), 1U);
    EXPECT_EQ(asked[0].field("Page"), "1");
    EXPECT_EQ(asked[0].field("Token"), apptest::AppSession::kToken);
    // Nine rows of a total of nine leave nothing to load, so the footer is hidden.
    EXPECT_TRUE(screen.footer()->isHidden());
}

TEST_F(ShareFriendTest, RanksAreCircledCentredOrLeftByPlaceAndAReusedRowShowsOnlyItsOwn)
{
    open(ranking(friendsFrom(1, 12), 12));

    struct Place {
        int row;
        double x;
        ui::TextAlignment alignment;
        std::optional<ui::Color> circle; // none: a plain number
    };
    // Ranks 1 and 2 sit in orange circles and rank 3 in green. Ranks 4 to 9 are plain and centred
    // at x 45, and ranks 10 and up are left-aligned at x 52. Row 0 is checked again last, after
    // scrolling to row 11, to catch a reused cell that keeps another row's look.
    for (const Place place :
         {Place{0, 45, ui::TextAlignment::Center, kFriendsOrange},
          Place{1, 45, ui::TextAlignment::Center, kFriendsOrange}, Place{2, 45, ui::TextAlignment::Center, kGreen},
          Place{3, 45, ui::TextAlignment::Center, std::nullopt}, Place{8, 45, ui::TextAlignment::Center, std::nullopt},
          Place{9, 52, ui::TextAlignment::Left, std::nullopt}, Place{11, 52, ui::TextAlignment::Left, std::nullopt},
          Place{0, 45, ui::TextAlignment::Center, kFriendsOrange}}) {
        auto& cell = rankCell(place.row);
        // Scrolling down and back reuses cells: each shows one rank, its own.
        std::vector<std::string> ranks;
        for (auto* label : labelsIn(cell.contentView())) {
            // Any visible label other than the name and the amount counts as a rank, so a label
            // left over from another row would add a second entry.
            if (!label->isHidden() && label != cell.userNameLabel() && label != cell.userNumLabel()) {
                ranks.push_back(label->text());
            }
        }
        EXPECT_EQ(ranks, std::vector<std::string>{std::to_string(place.row + 1)}) << place.row;
        auto& rank = *cell.rankLabel();
        EXPECT_DOUBLE_EQ(rank.frame().x(), place.x) << place.row;
        EXPECT_EQ(rank.textAlignment(), place.alignment) << place.row;
        if (place.circle) {
            EXPECT_EQ(rank.backgroundColor(), *place.circle) << place.row;
            EXPECT_EQ(rank.layer().borderColor(), *place.circle) << place.row;
            EXPECT_EQ(rank.textColor(), ui::Color::white()) << place.row;
            EXPECT_DOUBLE_EQ(rank.layer().cornerRadius(), rank.frame().width() / 2) << place.row;
        } else {
            EXPECT_TRUE(rank.backgroundColor().isClear()) << place.row;
            EXPECT_DOUBLE_EQ(rank.layer().borderWidth(), 0) << place.row;
            EXPECT_DOUBLE_EQ(rank.layer().cornerRadius(), 0) << place.row;
        }
    }
}

TEST_F(ShareFriendTest, TheMembersOwnRowIsOrangeAndAFriendWithoutAPictureShowsTheDefaultOne)
{
    // Only 李明 has a picture; the second row is the member, named 我.
    open(ranking({{"李明", "28650", "/images/pixel.png"}, {"我", "320", ""}, {"张伟", "120", ""}}, 3));
    app.waitForAnswers(); // the pictures

    auto& other = rankCell(0);
    EXPECT_NE(other.userNameLabel()->textColor(), kFriendsOrange);
    EXPECT_NE(other.userNumLabel()->textColor(), kFriendsOrange);
    // A friend with a picture shows that picture, not the default one.
    const auto avatar = other.userBtn()->backgroundImageForState(ui::ControlState::Normal);
    ASSERT_NE(avatar, nullptr);
    EXPECT_NE(avatar, ui::Image::named("morentouxiang.png"));

    auto& own = rankCell(1);
    EXPECT_EQ(own.userNameLabel()->text(), "我");
    EXPECT_EQ(own.userNameLabel()->textColor(), kFriendsOrange);
    EXPECT_EQ(own.userNumLabel()->textColor(), kFriendsOrange);
    EXPECT_EQ(own.userBtn()->backgroundImageForState(ui::ControlState::Normal), ui::Image::named("morentouxiang.png"));

    // The row below shows neither the member's colours nor another picture.
    auto& after = rankCell(2);
    EXPECT_EQ(after.userNameLabel()->textColor(), other.userNameLabel()->textColor());
    EXPECT_EQ(after.userBtn()->backgroundImageForState(ui::ControlState::Normal),
              ui::Image::named("morentouxiang.png"));
}

TEST_F(ShareFriendTest, ElementsOfTheRankingThatAreNoFriendsDrawNoRowAndShiftNoRank)
{
    const std::string li = R"({"Score":"28600","MemberName":"李明"})";
    const std::string zhang = R"({"Score":"12000","MemberName":"张伟"})";
    const std::string me = R"({"Score":"320","MemberName":"我"})";
    // No objects, an empty one and one that sets nothing.
    const std::string strays = R"(7,"王五",null,[{"Score":"1","MemberName":"赵六"}],{},{"Score":null,"Avatar":null})";
    // The strays are tried both between the friends and ahead of them. In neither order do they
    // take a row or a rank, and 我 stays third with orange text and the green circle.
    for (const std::string& rows :
         {li + "," + zhang + "," + strays + "," + me, strays + "," + li + "," + zhang + "," + me}) {
        SCOPED_TRACE(rows);
        open(R"({"flag":1,"msg":"","data":{"rows":{"scoreRank":[)" + rows + R"(]},"total":"3"}})");
        ASSERT_EQ(app.table().numberOfRowsInSection(0), 3);
        // 28600 reads 2.86万 and 12000 reads 1.20万, keeping the trailing zero.
        EXPECT_EQ(ranked(), (std::vector<std::string>{"1 李明 2.86万", "2 张伟 1.20万", "3 我 320"}));
        EXPECT_EQ(rankCell(2).userNameLabel()->textColor(), kFriendsOrange);
        EXPECT_EQ(rankCell(2).rankLabel()->backgroundColor(), kGreen) << "the third place's circle";
        app.tapBack();
        app.settle();
    }
}

// A nickname may be left empty: such a friend is a friend all the same,
// drawn without a name at its own place in both lists.
TEST_F(ShareFriendTest, AFriendWithoutANicknameIsDrawnAtItsRankInTheRankingAndTheRecords)
{
    // The name is empty, null, or missing altogether; each of the three still makes a row.
    for (const std::string& nameless :
         {std::string(R"("MemberName":"",)"), std::string(R"("MemberName":null,)"), std::string()}) {
        SCOPED_TRACE(nameless);
        const std::string rows = R"({"Score":"28600","MemberName":"李明"},{)" + nameless +
                                 R"("Score":"12345","Avatar":""},{"Score":"320","MemberName":"我"},)"
                                 R"({"Score":"120","MemberName":"赵磊"})";
        open(R"({"flag":1,"msg":"","data":{"rows":{"scoreRank":[)" + rows + R"(]},"total":"4"}})");
        ASSERT_EQ(app.table().numberOfRowsInSection(0), 4);
        // The empty name leaves two spaces between the rank and the amount in the joined text.
        EXPECT_EQ(ranked(), (std::vector<std::string>{"1 李明 2.86万", "2  1.23万", "3 我 320", "4 赵磊 120"}));
        EXPECT_EQ(rankCell(2).userNameLabel()->textColor(), kFriendsOrange);

        // The records hold a nameless row between two named ones, and a row with an empty Instime;
        // all three are drawn.
        app.answer(kRecords,
                   R"({"flag":1,"msg":"","data":{"rows":[{"MemberName":"王五","Instime":"2026-12-10 09:30"},{)" +
                       nameless + R"("Instime":"2026-12-11 10:00"},{"MemberName":"赵六","Instime":""}],"total":"3"}})");
        app.tap("邀请记录");
        app.waitForAnswers();
        EXPECT_EQ(namesShown(), (std::vector<std::string>{"王五", "", "赵六"}));
        app.tapBack();
        app.settle();
    }
}

TEST_F(ShareFriendTest, EachListPagesOnItsOwnAndKeepsItsRowsAcrossTabs)
{
    // Ten rows of a total of twelve. The pull-up asks page 2 for the last two, after which the
    // footer is hidden.
    auto& screen = open(ranking(friendsFrom(1, 10), 12));
    app.answer(kRanking, ranking(friendsFrom(11, 2), 12));
    ASSERT_TRUE(app.pullUpToLoadMore(app.table()));
    app.waitForAnswers();
    EXPECT_EQ(screen.ranklist().rows()->size(), 12U);
    EXPECT_TRUE(screen.footer()->isHidden());

    // The records start at their own first page, whatever the ranking reached.
    app.answer(kRecords, records({"王五", "赵六"}, 3));
    app.tap("邀请记录");
    app.waitForAnswers();
    // cellType is false while the records tab shows and true for the ranking; statusType stays 1
    // throughout.
    EXPECT_FALSE(screen.cellType());
    EXPECT_EQ(screen.statusType(), "1");
    EXPECT_EQ(namesShown(), (std::vector<std::string>{"王五", "赵六"}));
    EXPECT_FALSE(screen.footer()->isHidden());
    app.answer(kRecords, records({"钱七"}, 3));
    ASSERT_TRUE(app.pullUpToLoadMore(app.table()));
    app.waitForAnswers();
    EXPECT_EQ(namesShown(), (std::vector<std::string>{"王五", "赵六", "钱七"}));
    EXPECT_EQ(pagesAsked(kRecords), (std::vector<std::string>{"1", "2"}));

    // Back on the ranking: its rows at once, nothing asked again.
    app.tap("本月好友排行");
    EXPECT_TRUE(screen.cellType());
    EXPECT_EQ(namesShown().size(), 12U);
    EXPECT_EQ(namesShown().back(), "好友12");
    // The ranking was asked only for pages 1 and 2; returning to it reused the twelve rows it
    // held.
    EXPECT_EQ(pagesAsked(kRanking), (std::vector<std::string>{"1", "2"}));
    // A tap on the tab shown changes nothing.
    app.tap("本月好友排行");
    EXPECT_EQ(pagesAsked(kRanking).size(), 2U);

    // A pull-down starts the ranking again at its first page.
    app.answer(kRanking, ranking(friendsFrom(1, 10), 12));
    ASSERT_TRUE(app.pullToRefresh(app.table()));
    app.waitForAnswers();
    // The refresh asks page 1 again and cuts the ranking back to ten rows, while the records keep
    // their three.
    EXPECT_EQ(pagesAsked(kRanking), (std::vector<std::string>{"1", "2", "1"}));
    EXPECT_EQ(screen.ranklist().rows()->size(), 10U);
    EXPECT_EQ(screen.records().rows()->size(), 3U);
}

TEST_F(ShareFriendTest, AListWithoutRowsIsHiddenAndAFailedPageSaysSo)
{
    // With no rows the table itself is hidden.
    auto& screen = open(ranking({}, 0));
    EXPECT_TRUE(screen.myTableView()->isHidden());

    // A failing records page shows the network toast, and the table stays hidden.
    app.answerRaw(kRecords, {500, "text/plain", "down", 0});
    app.tap("邀请记录");
    app.waitForAnswers();
    EXPECT_EQ(app.toastTexts(), std::vector<std::string>{"请求失败..."});
    EXPECT_TRUE(screen.myTableView()->isHidden());
    app.advance(2500);
}

// The code is copied and the copy is said as the gift code's is; no code,
// nothing is copied or said.
TEST_F(ShareFriendTest, ATapOnTheCodeCopiesItAndSaysSo)
{
    struct Case {
        std::string code;
        std::optional<std::string> copied;
        std::vector<std::string> toasts;
    };
    for (const Case& c : {Case{"TW8K2Q", "TW8K2Q", {"复制成功"}}, Case{"", std::nullopt, {}}}) {
        // Cleared before each case, so the case that copies nothing cannot see the previous code.
        ui::Pasteboard::general().clear();
        auto& screen = open(ranking({}, 0), "1", c.code);
        app.tap(*screen.yaoqingBtn());
        EXPECT_EQ(ui::Pasteboard::general().string(), c.copied) << c.code;
        EXPECT_EQ(app.toastTexts(), c.toasts) << c.code;
        app.advance(2500);
        app.tapBack();
        app.settle();
    }
}

TEST_F(ShareFriendTest, AMemberAlreadyInvitedSeesNoEntry)
{
    auto& screen = open(ranking({}, 0), "1");
    for (ui::View* entry :
         std::vector<ui::View*>{screen.textField(), screen.textImageView(), screen.textLabel(), screen.confirmBtn()}) {
        EXPECT_TRUE(entry->isHidden());
    }
    // Without the entry the earnings line moves up to y 44; with it, as in the next test, it sits
    // at 9.
    EXPECT_DOUBLE_EQ(screen.earningsLabel()->frame().y(), 44);
    EXPECT_EQ(screen.earningsLabel()->text(), "邀请好友成功,他出单,你也获得额外收益");
}

TEST_F(ShareFriendTest, TheInvitersCodeGoesToTheServiceAndTheEntryGoesOnceItIsAccepted)
{
    struct Case {
        std::string answer;
        std::string toast;
        bool accepted;
    };
    // A refusal shows its msg and keeps the entry. An accepted code shows 邀请成功, hides the field
    // and the button, and posts LocalUserInfoRefreshed once.
    for (const Case& c : {Case{R"({"flag":0,"msg":"邀请码不存在","data":null})", "邀请码不存在", false},
                          Case{R"({"flag":1,"msg":"","data":null})", "邀请成功", true}}) {
        auto& screen = open(ranking({}, 0), "0");
        EXPECT_FALSE(screen.textField()->isHidden());
        EXPECT_DOUBLE_EQ(screen.earningsLabel()->frame().y(), 9);
        // Clears the recorded notifications so the count below covers only this case.
        core::NotificationCenter::defaultCenter().clearRecord();
        app.answer(kAdd, c.answer);

        // Focusing the field hides the hint label.
        app.tap(*screen.textField());
        EXPECT_TRUE(screen.textLabel()->isHidden());
        app.typeText("TW0000");
        app.tap("确定");
        app.waitForAnswers();

        // The typed text goes out as the code field.
        EXPECT_EQ(app.requestsTo(kAdd).back().field("code"), "TW0000");
        EXPECT_EQ(app.toastTexts(), std::vector<std::string>{c.toast});
        EXPECT_EQ(screen.textField()->isHidden(), c.accepted);
        EXPECT_EQ(screen.confirmBtn()->isHidden(), c.accepted);
        const auto posted = core::NotificationCenter::defaultCenter().recordedNames();
        EXPECT_EQ(std::count(posted.begin(), posted.end(), "LocalUserInfoRefreshed"), c.accepted ? 1 : 0);
        app.advance(2500);
        app.tapBack();
        app.settle();
    }
}

TEST_F(ShareFriendTest, TheHintComesBackOnReturnOnlyOverAnEmptyEntry)
{
    auto& screen = open(ranking({}, 0), "0");
    app.tap(*screen.textField());
    // Return on an empty field closes the keyboard and brings the hint back. With text typed, the
    // hint stays hidden.
    app.pressReturn();
    EXPECT_FALSE(screen.textLabel()->isHidden());
    EXPECT_FALSE(app.keyboardShown());

    app.tap(*screen.textField());
    app.typeText("TW1");
    app.pressReturn();
    EXPECT_TRUE(screen.textLabel()->isHidden());
}

TEST_F(ShareFriendTest, TheRulesOpenOnTheirPage)
{
    open(ranking({}, 0));
    app.tap("邀请规则");
    app.settle();
    app.waitForAnswers();

    auto* rules = dynamic_cast<ZQWebViewCtrl*>(app.topScreen());
    ASSERT_NE(rules, nullptr);
    // The rules page is the settings' web host with the inviterule route appended.
    EXPECT_EQ(rules->url(), core::Settings::current().webHost + "#/inviterule");
    EXPECT_EQ(rules->title(), "邀请好友规则");
    EXPECT_TRUE(rules->hidesBottomBarWhenPushed);
}

TEST_F(ShareFriendTest, TheInvitationIsSharedAsTheServiceWroteIt)
{
    auto& screen = open(ranking({}, 0));
    const std::string icon = app.service().baseURL() + "images/pixel.png";

    // Each share opens the panel first. The WeChat client gets four arguments: the title, the
    // text, the icon's bytes and the link; the panel then closes.
    app.tap("分享给好友");
    app.settle();
    ASSERT_TRUE(screen.sharePanel().isShown());
    app.tap("微信好友");
    app.waitForAnswers();
    app.settle();
    const auto* chat = sdk::WeChatClient::shared()->calls().last("sendMedia");
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(chat->args[0], core::Value("驾伴邀请"));
    EXPECT_EQ(chat->args[1], core::Value("注册领好礼"));
    EXPECT_FALSE(chat->args[2].data().empty());
    EXPECT_EQ(chat->args[3], core::Value("http://tuvo.example/i/7"));
    EXPECT_FALSE(screen.sharePanel().isShown());

    app.tap("分享给好友");
    app.settle();
    app.tap("新浪微博");
    app.waitForAnswers();
    const auto* weibo = sdk::WeiboClient::shared()->calls().last("sendShare");
    ASSERT_NE(weibo, nullptr);
    // Weibo gets a single string, with the title, text and link joined with nothing between them.
    EXPECT_EQ(weibo->args[0], core::Value("驾伴邀请注册领好礼http://tuvo.example/i/7"));

    // After a text message the panel stays up until a tap outside.
    app.tap("分享给好友");
    app.settle();
    app.tap("短信");
    app.settle();
    // The message body joins the three with commas. Finishing as sent toasts 发送成功 but leaves the
    // panel up until a tap on the background.
    EXPECT_EQ(sdk::MessageComposer::shared()->body(), "驾伴邀请,注册领好礼,http://tuvo.example/i/7");
    sdk::MessageComposer::shared()->finish(sdk::MessageComposer::Result::Sent);
    app.settle();
    EXPECT_EQ(app.toastTexts(), std::vector<std::string>{"发送成功"});
    app.advance(2500);
    EXPECT_TRUE(screen.sharePanel().isShown());
    app.tapBackground();
    app.settle();
    EXPECT_FALSE(screen.sharePanel().isShown());
}

} // namespace
