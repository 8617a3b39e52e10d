// The message centre as a member reads it: the messages with their
// unread mark, what each type of message opens, the read mark sent once,
// deletion by a swipe and paging.

#include "account/ZQAgentAtestVC.h"
#include "account/ZQMsgCenterCell.h"
#include "account/ZQMsgCenterDetailsViewController.h"
#include "account/ZQMsgCenterVC.h"
#include "mall/ZQShareFriendVC.h"
#include "mall/ZQWebViewCtrl.h"
#include "order/ZQOrderDetailVC.h"
#include "platform/ui/LoadMoreFooter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextView.h"
#include "tests/support/AppSession.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Opens the message centre with canned list answers and checks the rows, what a tap on each
// message type opens, the update requests that mark or delete a message, and paging. message()
// builds one message with the type, read status and CoreData a case needs, and messagesPage()
// wraps messages in the list envelope with a total count. open() sets the list answer before
// pushing a fresh screen, so each call, including each case of the type table, starts from a new
// first load.
constexpr const char* kMessageListPath = "safe/message/index";
constexpr const char* kMessageUpdatePath = "safe/message/update";
constexpr const char* kOrder = "safe/order/show-order";

// Status "0" is unread and "1" read, as the first test shows. CoreData carries what the type
// needs, such as an order id, a link or a flag.
std::string message(const std::string& id, const std::string& type, const std::string& status,
                    const std::string& coreData, const std::string& content = "您的订单已通过审核，请尽快支付。")
{
    return R"({"MessageID":")" + id + R"(","MemberID":"1001","Title":"消息)" + id + R"(","Content":")" + content +
           R"(","Type":")" + type + R"(","Status":")" + status + R"(","CoreData":")" + coreData +
           R"(","Instime":"2026-12-11 16:40"})";
}

// total_count is sent as a string; 2 messages of a total of 3 keep the footer showing until page 2
// brings the third.
std::string messagesPage(const std::string& messages, int total)
{
    return R"({"flag":1,"msg":"","data":{"message_detail":[)" + messages + R"(],"total_count":")" +
           std::to_string(total) + R"("}})";
}

class MessageCentreTest : public testing::Test {
protected:
    void SetUp() override { app.startLoggedIn(); }

    // The answer must be set before the push, because the list is requested as the screen opens.
    ZQMsgCenterVC& open(const std::string& answer)
    {
        app.answer(kMessageListPath, answer);
        auto screen = std::make_shared<ZQMsgCenterVC>();
        screen->hidesBottomBarWhenPushed = true;
        app.open(screen);
        app.waitForAnswers();
        return *screen;
    }

    ZQMsgCenterCell& cell(int row)
    {
        return dynamic_cast<ZQMsgCenterCell&>(*app.table().cellForRowAtIndexPath({0, row}));
    }

    apptest::AppSession app;
};

TEST_F(MessageCentreTest, ShowsTheMessagesWithTheUnreadOnesMarked)
{
    open(messagesPage(message("1", "1", "0", "") + "," + message("2", "2", "1", "201612140001"), 2));
    EXPECT_EQ(app.topScreen()->title(), "我的消息");
    ASSERT_EQ(app.table().numberOfRowsInSection(0), 2);
    auto& unread = cell(0);
    EXPECT_EQ(unread.discountLabel()->text(), "消息1");
    EXPECT_EQ(unread.instimeLabel()->text(), "2026-12-11 16:40");
    EXPECT_EQ(unread.contentsLabel()->text(), "您的订单已通过审核，请尽快支付。");
    ASSERT_NE(unread.unreadDot(), nullptr);
    // An unread row has a dot and its title starts at x 25. A read row has no dot and a grey
    // title.
    EXPECT_DOUBLE_EQ(unread.discountLabel()->frame().x(), 25);
    // A notice is read in full on its own page: no "查看详情".
    EXPECT_TRUE(unread.checkLabel()->isHidden());
    auto& read = cell(1);
    EXPECT_EQ(read.unreadDot(), nullptr);
    EXPECT_EQ(read.discountLabel()->textColor(), ui::Color::rgb(199, 199, 199));
    EXPECT_FALSE(read.checkLabel()->isHidden());
    const auto asked = app.requestsTo(kMessageListPath);
    ASSERT_EQ(asked.size(), 1U);
    EXPECT_EQ(asked[0].field("Page"), "1");
    EXPECT_EQ(asked[0].field("Token"), apptest::AppSession::kToken);
}

TEST_F(MessageCentreTest, EachTypeOfMessageOpensItsScreen)
{
    struct Case {
        std::string type;
        std::string coreData;
        std::string screen; // empty: nothing opens
        std::function<void(ui::ViewController&)> check;
    };
    // Each case opens a one-message list, taps the row and checks the top screen by class name. A
    // type-4 message with a javascript: link, a type-19 message with a tel: link, and types 3 and
    // 12 open nothing. http and https links open the web view.
    const std::vector<Case> cases = {
        {"1", "", "ZQMsgCenterDetailsViewController",
         [](ui::ViewController& shown) {
             auto& detail = dynamic_cast<ZQMsgCenterDetailsViewController&>(shown);
             EXPECT_EQ(detail.title(), "消息详情");
             EXPECT_EQ(detail.nameLabel()->text(), "消息1");
             EXPECT_EQ(detail.timeLabel()->text(), "2026-12-11 16:40");
             EXPECT_EQ(detail.textView()->text(), "您的订单已通过审核，请尽快支付。");
             EXPECT_TRUE(detail.hidesBottomBarWhenPushed);
         }},
        {"2", "201612140001", "ZQOrderDetailVC",
         [](ui::ViewController& shown) {
             auto& order = dynamic_cast<ZQOrderDetailVC&>(shown);
             EXPECT_EQ(order.safeOrderID(), "201612140001");
             EXPECT_EQ(order.type(), "1");
         }},
        {"4", "https://example.com/active/12.html", "ZQWebViewCtrl",
         [](ui::ViewController& shown) {
             EXPECT_EQ(dynamic_cast<ZQWebViewCtrl&>(shown).url(), "https://example.com/active/12.html");
             EXPECT_TRUE(shown.hidesBottomBarWhenPushed);
         }},
        {"4", "javascript:alert(1)", "", {}},
        {"5", "", "ZQMyPointsVC", {}},
        {"6", "1", "ZQShareFriendVC",
         [](ui::ViewController& shown) { EXPECT_EQ(dynamic_cast<ZQShareFriendVC&>(shown).invitationStaus(), "1"); }},
        {"7", "", "ZQPresentVC", {}},
        {"8", "1", "ZQAgentAtestVC",
         [](ui::ViewController& shown) {
             auto& attest = dynamic_cast<ZQAgentAtestVC&>(shown);
             EXPECT_TRUE(attest.agentType());
             EXPECT_EQ(attest.detailText(), std::optional<std::string>("审核通过"));
         }},
        {"8", "0", "ZQAgentAtestVC",
         [](ui::ViewController& shown) {
             auto& attest = dynamic_cast<ZQAgentAtestVC&>(shown);
             EXPECT_FALSE(attest.agentType());
             EXPECT_EQ(attest.detailText(), std::optional<std::string>("认证不通过"));
         }},
        {"8", "2", "ZQAgentAtestVC",
         [](ui::ViewController& shown) {
             auto& attest = dynamic_cast<ZQAgentAtestVC&>(shown);
             EXPECT_TRUE(attest.agentType());
             EXPECT_EQ(attest.detailText(), std::nullopt);
         }},
        {"19", "draw", "ZQPresentVC", {}},
        {"19", "guessStar", "ZQPresentVC", {}},
        {"19", "http://example.com/active/guess.html", "ZQWebViewCtrl", {}},
        {"19", "tel:400-000-0000", "", {}},
        {"3", "201612140001", "", {}},
        {"12", "", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("Type " + c.type + ", CoreData " + c.coreData);
        open(messagesPage(message("1", c.type, "1", c.coreData), 1));
        app.tapRow({0, 0});
        app.settle();
        // Settle, wait, then settle again: a tap may first send a request, such as the order
        // lookup, and push a screen only when that request is answered.
        app.waitForAnswers();
        app.settle();
        if (c.screen.empty()) {
            EXPECT_EQ(app.topScreen()->className(), "ZQMsgCenterVC");
        } else {
            ASSERT_EQ(app.topScreen()->className(), c.screen);
            if (c.check) {
                c.check(*app.topScreen());
            }
        }
        app.waitForAnswers();
        // Pops back to the root without animation and runs the clock on, so the next case opens
        // its list from the root.
        app.topNavigation()->popToRootViewControllerAnimated(false);
        app.settle();
        app.advance(2500);
    }
}

TEST_F(MessageCentreTest, AnUnreadMessageIsMarkedReadOnceAndAnOrderLookedUpBesideIt)
{
    open(messagesPage(message("41", "2", "0", "201612140001") + "," + message("42", "3", "1", ""), 2));
    app.tapRow({0, 0});
    app.settle();
    app.waitForAnswers();
    app.settle();
    const auto marked = app.requestsTo(kMessageUpdatePath);
    ASSERT_EQ(marked.size(), 1U);
    EXPECT_EQ(marked[0].field("MessageID"), "41");
    // Marking a message read sends Type "1"; a deletion sends Type "2" to the same update path.
    EXPECT_EQ(marked[0].field("Type"), "1");
    EXPECT_EQ(marked[0].field("Token"), apptest::AppSession::kToken);
    // The centre's lookup first; the order page then reads the order itself.
    const auto looked = app.requestsTo(kOrder);
    ASSERT_GE(looked.size(), 1U);
    // Only the first lookup, the centre's own, is checked for the order id taken from CoreData.
    EXPECT_EQ(looked[0].field("SafeOrderID"), "201612140001");
    EXPECT_EQ(app.topScreen()->className(), "ZQOrderDetailVC");
    app.waitForAnswers();
    app.tapBack();
    app.settle();

    // A read message sends no mark.
    app.tapRow({0, 1});
    app.settle();
    EXPECT_EQ(app.requestsTo(kMessageUpdatePath).size(), 1U);
}

TEST_F(MessageCentreTest, ARefusedOrderLookupShowsItsMessageAndOpensNothing)
{
    // A refused lookup toasts the service's msg and leaves the centre on top.
    app.answer(kOrder, R"({"flag":0,"msg":"订单不存在","data":null})");
    open(messagesPage(message("41", "2", "1", "201612140009"), 1));
    app.tapRow({0, 0});
    app.waitForAnswers();
    app.settle();
    EXPECT_EQ(app.topScreen()->className(), "ZQMsgCenterVC");
    EXPECT_EQ(app.toastTexts(), std::vector<std::string>{"订单不存在"});
    app.advance(2500);
}

TEST_F(MessageCentreTest, ASwipeDeletesTheMessageAtOnce)
{
    auto& centre = open(messagesPage(
        message("51", "1", "1", "") + "," + message("52", "1", "1", "") + "," + message("53", "1", "1", ""), 3));
    // The refusal is queued before the swipe. The row is removed locally at once, before any
    // answer, and stays removed after the refusal.
    app.answer(kMessageUpdatePath, R"({"flag":0,"msg":"删除失败","data":null})");
    app.deleteRow({0, 0});
    ASSERT_EQ(app.table().numberOfRowsInSection(0), 2);
    EXPECT_EQ(cell(0).discountLabel()->text(), "消息52");
    app.waitForAnswers();
    const auto sent = app.requestsTo(kMessageUpdatePath);
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0].field("MessageID"), "51");
    EXPECT_EQ(sent[0].field("Type"), "2");
    // messageType() holds the type of the last update, "2" after a deletion.
    EXPECT_EQ(centre.messageType(), "2");
    // Refused by the service, the message stays gone.
    EXPECT_EQ(app.toastTexts(), std::vector<std::string>{"删除失败"});
    EXPECT_EQ(app.table().numberOfRowsInSection(0), 2);
    app.advance(2500);

    app.answer(kMessageUpdatePath, R"({"flag":1,"msg":"","data":{"Message":""}})");
    // The answer to a deletion reloads the list, which ends a swipe under way: each row is
    // swiped once the one before is answered.
    ASSERT_TRUE(app.deleteRow({0, 1}));
    app.waitForAnswers();
    ASSERT_TRUE(app.deleteRow({0, 0}));
    app.waitForAnswers();
    EXPECT_EQ(app.requestsTo(kMessageUpdatePath).back().field("MessageID"), "52");
    // Once the last two rows are deleted the list is empty, and the table view hides.
    EXPECT_TRUE(centre.tableView()->isHidden());
}

TEST_F(MessageCentreTest, PagesFollowUntilEveryMessageIsThere)
{
    app.answerInTurn(kMessageListPath,
                     {messagesPage(message("61", "1", "1", "") + "," + message("62", "1", "1", ""), 3),
                      messagesPage(message("63", "1", "1", ""), 3)});
    // Opened directly instead of through open(), because answerInTurn has already queued both
    // pages.
    auto screen = std::make_shared<ZQMsgCenterVC>();
    app.open(screen);
    app.waitForAnswers();
    EXPECT_FALSE(screen->footer()->isHidden());
    app.pullUpToLoadMore(app.table());
    app.waitForAnswers();
    EXPECT_EQ(app.requestsTo(kMessageListPath).back().field("Page"), "2");
    EXPECT_EQ(app.table().numberOfRowsInSection(0), 3);
    EXPECT_TRUE(screen->footer()->isHidden());
    app.advance(1000);
}

TEST_F(MessageCentreTest, AnEmptyListShowsNoRowsAndNoError)
{
    // An empty list with a total of 0 shows no rows and raises no toast.
    open(messagesPage("", 0));
    EXPECT_EQ(app.table().numberOfRowsInSection(0), 0);
    EXPECT_TRUE(app.toastTexts().empty());
}

} // namespace
