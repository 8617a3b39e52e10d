// The gift list as a member uses it: gifts of orders and of activities with
// their codes, states and expiry, the code of an activity copied, the usage
// guides opened and closed, the order behind an order gift, an unused code
// shared, the rules page and the pages of gifts.

#include "mall/ZQPresentCell.h"
#include "mall/ZQPresentVC.h"
#include "mall/ZQWebViewCtrl.h"
#include "order/ZQBaoXianHeaderVC.h"
#include "order/ZQOrderDetailVC.h"
#include "order/ZQOrderFinshActiviCell.h"
#include "platform/core/Settings.h"
#include "platform/sdk/MessageComposer.h"
#include "platform/sdk/QQClient.h"
#include "platform/sdk/WeChatClient.h"
#include "platform/ui/Image.h"
#include "platform/ui/Pasteboard.h"
#include "tests/support/AppSession.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The gift list is paged from this path. An order gift's top band looks its order up at the second
// path before routing to it.
constexpr const char* kGifts = "safe/safe-gift/get-my-safe-gift-list";
constexpr const char* kOrder = "safe/order/show-order";
// The grey every text of an expired gift takes.
const ui::Color kExpired = ui::Color::rgb(212, 212, 212);

// The defaults make an unused order gift with a code. Every field is a string, as the service
// writes it.
struct Gift {
    std::string title = "免费洗车";
    std::string activityID = "0"; // below 1: an order gift
    std::string status = "0";
    std::string code = "XC20261208";
    std::string price = "300";
    std::string expireTime = "2027-06-30";
    std::string detail = "全年不限次数";
    std::string company = "青枫养车";
    std::string guide = "到店出示兑换码即可";
    std::string orderID = "201612130002";
};

// Fields are spliced without escaping. CarOwnerName is fixed and shows only on order gifts.
std::string json(const Gift& gift)
{
    return R"({"GiftTitle":")" + gift.title + R"(","ActivityID":")" + gift.activityID + R"(","Status":")" +
           gift.status + R"(","ExchangeCode":")" + gift.code + R"(","Price":")" + gift.price + R"(","ExpireTime":")" +
           gift.expireTime + R"(","GiftDetail":")" + gift.detail + R"(","CarOwnerName":"王小明","Company":")" +
           gift.company + R"(","GiftGuide":")" + gift.guide + R"(","OrderID":")" + gift.orderID + R"("})";
}

// Gifts are joined with commas. count is the total the service claims, which may exceed the list,
// as paging relies on. It is written as a string.
std::string page(const std::vector<Gift>& gifts, int count)
{
    std::string list;
    for (const auto& gift : gifts) {
        list += (list.empty() ? "" : ",") + json(gift);
    }
    return R"({"flag":1,"msg":"","data":{"list":[)" + list + R"(],"count":")" + std::to_string(count) + R"("}})";
}

// ActivityID "12" makes it an activity gift. Its code, price and company differ from the order
// gift's so the rows can be told apart.
Gift activityGift(std::string status = "0")
{
    Gift gift;
    gift.title = "保养券";
    gift.activityID = "12";
    gift.status = std::move(status);
    gift.code = "LQ2026X8";
    gift.price = "50";
    gift.company = "椋桥好车";
    return gift;
}

// An activity gift without a code gets a different row and a section header, as the usage-guide
// tests show.
Gift plainActivityGift(std::string status = "0")
{
    Gift gift = activityGift(std::move(status));
    gift.title = "一等奖：行车记录仪";
    gift.code = "";
    return gift;
}

// The maker's second mobile web site and its main web site, set apart
// from the mobile web site.
constexpr const char* kSecondSite = "http://127.0.0.1:8080/m2/";
// Set through setSettings where needed. With them, the WeChat text takes the second site, the text
// message the main site, and QQ still the web host.
constexpr const char* kMainSite = "http://127.0.0.1:8080/www/";

class PresentTest : public testing::Test {
protected:
    void SetUp() override { app.startLoggedIn(); }

    // Page 1 is scripted before the screen opens, and hidesBottomBarWhenPushed is set before it is
    // pushed. The returned reference is used only while the screen stays open.
    ZQPresentVC& open(const std::string& firstPage)
    {
        app.answer(kGifts, firstPage);
        auto screen = std::make_shared<ZQPresentVC>();
        screen->hidesBottomBarWhenPushed = true;
        app.open(screen);
        app.waitForAnswers();
        return *screen;
    }

    // The gift row of a section, brought into view.
    ui::TableViewCell& giftRow(int section)
    {
        // Row 0 of each section is a spacer and row 1 is the gift. Only rows in view have cells,
        // so the row is scrolled in first. A missing cell throws, failing the test rather than
        // handing on null.
        app.scrollToRow({section, 1});
        auto* cell = app.table().cellForRowAtIndexPath({section, 1});
        if (!cell) {
            throw std::runtime_error("no gift row in view");
        }
        return *cell;
    }

    // The reference dynamic_cast throws std::bad_cast for a row of another class, such as the row
    // of an activity gift without a code.
    ZQPresentCell& codeRow(int section) { return dynamic_cast<ZQPresentCell&>(giftRow(section)); }

    apptest::AppSession app;
};

TEST_F(PresentTest, EachGiftShowsItsTitlePriceCodeAndExpiry)
{
    struct Case {
        Gift gift;
        std::string price;
        std::string expiry;
        std::string name; // the owner of an order gift, the company of an activity one
        double height;    // the detail takes one line or at most two
    };
    Gift longTime;
    longTime.expireTime = "2027-06-30 23:59:59";
    longTime.detail = "全年不限次数，含内饰清洁与打蜡各一次";
    Gift freeActivity = activityGift();
    freeActivity.price = "0";
    freeActivity.detail = "机油机滤更换一次，工时费全免，另送二十项全车安全检测与轮胎换位服务";
    // Order gifts show "¥price/年". Activity gifts show "¥price元", except a free one, which falls
    // back to "/年". An expiry with a time gains a blank on each side of the date. The row is 164
    // high plus 17 for a one-line detail or 35 for a longer one.
    const std::vector<Case> cases = {
        {Gift{}, "¥300/年", "兑换码有效期至:2027-06-30", "王小明", 164 + 17},
        {longTime, "¥300/年", "兑换码有效期至: 2027-06-30 ", "王小明", 164 + 35},
        {activityGift(), "¥50元", "兑换码有效期至:2027-06-30", "椋桥好车", 164 + 17},
        {freeActivity, "¥0/年", "兑换码有效期至:2027-06-30", "椋桥好车", 164 + 35},
    };
    std::vector<Gift> gifts;
    for (const auto& c : cases) {
        gifts.push_back(c.gift);
    }
    auto& screen = open(page(gifts, static_cast<int>(gifts.size())));

    EXPECT_EQ(screen.title(), "我的礼品");
    EXPECT_FALSE(screen.customTableView()->isHidden());
    ASSERT_EQ(app.table().numberOfSections(), static_cast<int>(cases.size()));
    for (int section = 0; section < static_cast<int>(cases.size()); ++section) {
        const auto& c = cases[static_cast<std::size_t>(section)];
        auto& row = codeRow(section);
        EXPECT_EQ(row.titleLB()->text(), c.gift.title);
        EXPECT_EQ(row.textLB()->text(), c.gift.detail);
        EXPECT_EQ(row.duihuanNunLB()->text(), c.gift.code);
        EXPECT_EQ(row.priceLB()->text(), c.price) << section;
        EXPECT_EQ(row.IntimeLB()->text(), c.expiry) << section;
        const bool activity = c.gift.activityID != "0";
        EXPECT_EQ(activity ? row.nameTextLB()->text() : row.userNameLB()->text(), c.name) << section;
        EXPECT_EQ(row.userNameLB()->isHidden(), activity) << section;
        EXPECT_EQ(row.explainLB()->isHidden(), !activity) << section;
        EXPECT_EQ(row.copyBtn()->isHidden(), !activity) << section;
        EXPECT_EQ(row.statusLB()->text(), activity ? "复制兑换码" : " 分享兑换码 ") << section;
        // The spacer above an order gift only.
        EXPECT_DOUBLE_EQ(app.table().rectForRowAtIndexPath({section, 0}).height(), activity ? 0 : 5) << section;
        EXPECT_DOUBLE_EQ(app.table().rectForRowAtIndexPath({section, 1}).height(), c.height) << section;
    }
    const auto asked = app.requestsTo(kGifts);
    ASSERT_EQ(asked.size(), 1U);
    EXPECT_EQ(asked[0].field("Page"), "1");
    EXPECT_EQ(asked[0].field("Token"), apptest::AppSession::kToken);
}

TEST_F(PresentTest, ACodesStateShowsItsStampAndColours)
{
    struct Case {
        std::string status;
        std::string stamp;
        bool greyed; // every text in the expired grey
    };
    // Only the expired state ("2") greys every text.
    const std::vector<Case> cases = {{"0", "weiduihun", false}, {"1", "yiduihuan", false}, {"2", "yiguoqi-", true}};
    std::vector<Gift> gifts;
    for (const auto& c : cases) {
        Gift gift;
        gift.status = c.status;
        gifts.push_back(gift);
    }
    // The same states again after them: reused rows show their own state.
    const std::vector<Gift> again = gifts;
    gifts.insert(gifts.end(), again.begin(), again.end());
    open(page(gifts, static_cast<int>(gifts.size())));

    for (int section = 0; section < static_cast<int>(gifts.size()); ++section) {
        const auto& c = cases[static_cast<std::size_t>(section) % cases.size()];
        auto& row = codeRow(section);
        EXPECT_EQ(row.duihuanImage()->image(), ui::Image::named(c.stamp)) << section;
        for (auto* label : {row.titleLB(), row.userNameLB(), row.duihuanNunLB(), row.IntimeLB(), row.statusLB()}) {
            EXPECT_EQ(label->textColor() == kExpired, c.greyed) << section << " " << label->text();
        }
        // The state label's border follows its text colour in every state.
        EXPECT_EQ(row.statusLB()->layer().borderColor(), row.statusLB()->textColor()) << section;
        // A used code greys its state label but keeps the price dark.
        if (c.status == "1") {
            EXPECT_EQ(row.statusLB()->textColor(), ui::Color::rgb(199, 199, 199));
            EXPECT_EQ(row.priceLB()->textColor(), ui::Color::rgb(51, 51, 51));
        }
    }
}

TEST_F(PresentTest, AReusedRowShowsOnlyWhatItsOwnGiftCallsFor)
{
    std::vector<Gift> gifts;
    // Even sections hold activity gifts and odd sections order gifts.
    for (int n = 0; n < 4; ++n) {
        gifts.push_back(activityGift());
        gifts.push_back(Gift{});
    }
    open(page(gifts, static_cast<int>(gifts.size())));

    // Jumping down and back up makes rows be reused across both kinds. Each must hide or show its
    // parts for its own gift. Both buttons are tagged with the section, which is how a tap finds
    // its gift.
    for (int section : {0, 1, 6, 7, 2, 1}) {
        auto& row = codeRow(section);
        const bool activity = section % 2 == 0;
        EXPECT_EQ(row.userNameLB()->isHidden(), activity) << section;
        EXPECT_EQ(row.explainLB()->isHidden(), !activity) << section;
        EXPECT_EQ(row.copyBtn()->isHidden(), !activity) << section;
        EXPECT_EQ(row.nameTextLB()->text(), activity ? "椋桥好车" : "车主姓名:") << section;
        EXPECT_EQ(row.setBtn()->tag(), section);
        EXPECT_EQ(row.copyBtn()->tag(), section);
    }
}

TEST_F(PresentTest, TheCodeOfAnActivityGiftNotUsedYetIsCopied)
{
    struct Case {
        std::string status;
        std::optional<std::string> copied;
    };
    std::vector<Gift> gifts = {activityGift("0"), activityGift("1"), activityGift("2")};
    gifts[0].code = "PA-FIRST";
    open(page(gifts, 3));
    // The pasteboard is cleared before each tap. Only the unused code copies and toasts; used and
    // expired codes leave nothing and show no toast.
    for (const auto& [section, copied] : std::vector<std::pair<int, std::optional<std::string>>>{
             {1, std::nullopt}, {2, std::nullopt}, {0, "PA-FIRST"}}) {
        ui::Pasteboard::general().clear();
        app.tap(*codeRow(section).copyBtn());
        EXPECT_EQ(ui::Pasteboard::general().string(), copied) << section;
        EXPECT_EQ(app.toastTexts(), copied ? std::vector<std::string>{"复制成功"} : std::vector<std::string>{})
            << section;
    }
    app.advance(2500);
}

TEST_F(PresentTest, TheUsageGuideOpensAndClosesFromTheTopBandAndFromTheHeader)
{
    Gift plain = plainActivityGift();
    // A guide of 300 characters is far longer than two lines, so its footer must grow past 50.
    plain.guide = std::string(300, 'x'); // far more than the footer's two lines
    auto& screen = open(page({activityGift(), plain}, 2));
    ASSERT_NE(dynamic_cast<ZQOrderFinshActiviCell*>(&giftRow(1)), nullptr);

    // The top band of the gift with a code.
    app.tap(*codeRow(0).setBtn());
    // onArray holds the sections whose guides are open. Opening one shows a footer 50 high and
    // turns the arrow downward.
    EXPECT_EQ(screen.onArray(), std::set<int>{0});
    ASSERT_NE(app.table().footerViewForSection(0), nullptr);
    EXPECT_DOUBLE_EQ(app.table().footerViewForSection(0)->frame().height(), 50);
    EXPECT_TRUE(app.isShowing("到店出示兑换码即可"));
    EXPECT_FALSE(codeRow(0).jiantouxiaImage()->isHidden());
    EXPECT_TRUE(codeRow(0).jiantouzuoImage()->isHidden());

    // The header of the gift without a code: its company, state and "如何使用".
    app.scrollToRow({1, 1});
    auto* header = dynamic_cast<ZQBaoXianHeaderVC*>(app.table().headerViewForSection(1));
    ASSERT_NE(header, nullptr);
    // Only a gift without a code gets this 45-high header, with its company and an unused state in
    // blue. Tapping the header toggles that section's guide as the band does.
    EXPECT_DOUBLE_EQ(header->frame().height(), 45);
    EXPECT_EQ(header->nameLB()->text(), "椋桥好车");
    EXPECT_EQ(header->huodonLB()->text(), "未使用");
    EXPECT_EQ(header->huodonLB()->textColor(), ui::Color::rgb(140, 201, 238));
    app.tap(*header);
    EXPECT_EQ(screen.onArray(), (std::set<int>{0, 1}));
    app.scrollToRow({1, 1});
    const auto* guide = app.table().footerViewForSection(1);
    ASSERT_NE(guide, nullptr);
    EXPECT_GT(guide->frame().height(), 50);

    // Both close again.
    app.tap(*codeRow(0).setBtn());
    app.scrollToRow({1, 1});
    app.tap(*app.table().headerViewForSection(1));
    EXPECT_TRUE(screen.onArray().empty());
    EXPECT_EQ(app.table().footerViewForSection(0), nullptr);
    EXPECT_EQ(app.table().footerViewForSection(1), nullptr);
}

TEST_F(PresentTest, AUsedActivityGiftWithoutACodeSaysSoInItsHeader)
{
    open(page({plainActivityGift("1")}, 1));
    auto* header = dynamic_cast<ZQBaoXianHeaderVC*>(app.table().headerViewForSection(0));
    ASSERT_NE(header, nullptr);
    // A used gift without a code reads "已使用" in orange, and its row offers no share.
    EXPECT_EQ(header->huodonLB()->text(), "已使用");
    EXPECT_EQ(header->huodonLB()->textColor(), ui::Color::rgb(235, 91, 38));
    auto& row = dynamic_cast<ZQOrderFinshActiviCell&>(giftRow(0));
    EXPECT_EQ(row.titleLB()->text(), "一等奖：行车记录仪");
    EXPECT_EQ(row.contentLB()->text(), "全年不限次数");
    EXPECT_TRUE(row.shareLB()->isHidden());
}

TEST_F(PresentTest, TheTopBandOfAnOrderGiftOpensItsOrder)
{
    Gift used;
    used.status = "1";
    used.orderID = "201612130002";
    open(page({used}, 1));

    app.tap(*codeRow(0).setBtn());
    app.waitForAnswers();
    app.settle();

    // The lookup that routes the order; the order's screen then asks for it itself.
    const auto asked = app.requestsTo(kOrder);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked[0].field("SafeOrderID"), "201612130002");
    EXPECT_EQ(asked[0].field("Token"), apptest::AppSession::kToken);
    auto* order = dynamic_cast<ZQOrderDetailVC*>(app.topScreen());
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(order->safeOrderID(), "201612130002");
}

TEST_F(PresentTest, AnOrderThatCannotBeFoundLeavesTheListWithTheServicesMessage)
{
    open(page({Gift{}}, 1));
    // With flag 0 and null data, the message is toasted and the list stays on top.
    app.answer(kOrder, R"({"flag":0,"msg":"订单不存在","data":null})");
    app.tap(*codeRow(0).setBtn());
    app.waitForAnswers();
    EXPECT_EQ(app.toastTexts(), std::vector<std::string>{"订单不存在"});
    EXPECT_NE(dynamic_cast<ZQPresentVC*>(app.topScreen()), nullptr);
    app.advance(2500);
}

TEST_F(PresentTest, ATapOnAnOrderGiftNotUsedYetSharesItsCode)
{
    Gift unused;
    unused.title = "免费洗车";
    unused.price = "300";
    unused.code = "XC20261208";
    Gift used = unused;
    used.status = "1";
    Gift withoutCode = unused;
    withoutCode.code = "";
    app.setSettings({{"second_web_host", kSecondSite}, {"main_web_host", kMainSite}});
    auto& screen = open(page({used, withoutCode, activityGift(), unused}, 4));
    const auto& settings = core::Settings::current();
    const std::string stem = "免费洗车 ¥300元/年的兑换码是XC20261208,服务内容是代办车辆维修、购险、事故理赔，"
                             "请到途沃驾伴app上兑换该服务。如需查看兑换码使用流程，请前往";
    const std::string help = "。如需帮助，请拨打" + settings.servicePhone;

    // A used code, an order gift without a code and an activity gift share nothing.
    for (int section : {0, 1, 2}) {
        app.tapRow({section, 1});
        app.settle();
        EXPECT_FALSE(screen.sharePanel().isShown()) << section;
    }

    app.tapRow({3, 1});
    app.settle();
    ASSERT_TRUE(screen.sharePanel().isShown());
    app.tap("微信好友");
    app.settle();
    const auto* chat = sdk::WeChatClient::shared()->calls().last("sendText");
    ASSERT_NE(chat, nullptr);
    // WeChat gets the second site with "#/convert". QQ gets the web host without it, and the text
    // message the main site without it.
    EXPECT_EQ(chat->args[0], core::Value(stem + kSecondSite + "#/convert" + help));
    EXPECT_FALSE(screen.sharePanel().isShown());

    app.tapRow({3, 1});
    app.settle();
    app.tap("QQ好友");
    app.settle();
    const auto* qq = sdk::QQClient::shared()->calls().last("sendTextToQQ");
    ASSERT_NE(qq, nullptr);
    EXPECT_EQ(qq->args[0], core::Value(stem + settings.webHost + help));

    app.tapRow({3, 1});
    app.settle();
    app.tap("短信");
    app.settle();
    EXPECT_EQ(sdk::MessageComposer::shared()->body(), stem + kMainSite + help);
    // A cancelled message toasts "发送取消" and lowers the panel.
    sdk::MessageComposer::shared()->finish(sdk::MessageComposer::Result::Cancelled);
    app.settle();
    EXPECT_EQ(app.toastTexts(), std::vector<std::string>{"发送取消"});
    EXPECT_FALSE(screen.sharePanel().isShown());
    app.advance(2500);
}

TEST_F(PresentTest, ATextMessageOnAPhoneThatCannotSendTextsFailsAndLowersThePanel)
{
    Gift unused;
    unused.title = "免费洗车";
    unused.price = "300";
    unused.code = "XC20261208";
    auto& screen = open(page({unused}, 1));
    // On a phone that cannot send texts, no composer opens. The failure toast shows and the panel
    // is lowered.
    sdk::MessageComposer::shared()->setCanSendText(false);
    app.tapRow({0, 1});
    app.settle();
    ASSERT_TRUE(screen.sharePanel().isShown());
    app.tap("短信");
    app.settle();
    EXPECT_FALSE(sdk::MessageComposer::shared()->isPresented());
    EXPECT_EQ(app.toastTexts(), std::vector<std::string>{"发送失败"});
    EXPECT_FALSE(screen.sharePanel().isShown());
    app.advance(2500);
}

TEST_F(PresentTest, TheRulesOfTheCodesOpenOnTheirPage)
{
    app.setSettings({{"second_web_host", kSecondSite}});
    // The rules button is there even with no gifts. It uses the second site when that is set.
    open(page({}, 0));
    app.tap("使用说明");
    app.settle();
    app.waitForAnswers();

    auto* rules = dynamic_cast<ZQWebViewCtrl*>(app.topScreen());
    ASSERT_NE(rules, nullptr);
    EXPECT_EQ(rules->url(), std::string(kSecondSite) + "#/convert");
    EXPECT_EQ(rules->title(), "兑换码使用规则");
    EXPECT_TRUE(rules->hidesBottomBarWhenPushed);
}

TEST_F(PresentTest, GiftsComePageByPageUntilTheTotal)
{
    // Two of three gifts leave the footer showing. Page 2 brings the third and hides it.
    auto& screen = open(page({Gift{}, activityGift()}, 3));
    EXPECT_FALSE(screen.footer()->isHidden());
    app.answer(kGifts, page({plainActivityGift()}, 3));
    ASSERT_TRUE(app.pullUpToLoadMore(app.table()));
    app.waitForAnswers();

    EXPECT_EQ(app.table().numberOfSections(), 3);
    EXPECT_TRUE(screen.footer()->isHidden());
    std::vector<std::string> pages;
    for (const auto& request : app.requestsTo(kGifts)) {
        pages.push_back(request.field("Page").value_or(""));
    }
    EXPECT_EQ(pages, (std::vector<std::string>{"1", "2"}));
    // Once every gift is there, a pull-up asks for nothing more.
    EXPECT_TRUE(app.pullUpToLoadMore(app.table()));
    app.waitForAnswers();
    EXPECT_EQ(app.requestsTo(kGifts).size(), 2U);
    EXPECT_EQ(app.table().numberOfSections(), 3);

    // A pull-down starts again at page 1; the open guides stay where they were.
    app.tap(*codeRow(1).setBtn());
    app.answer(kGifts, page({Gift{}, activityGift()}, 3));
    ASSERT_TRUE(app.pullToRefresh(app.table()));
    app.waitForAnswers();
    EXPECT_EQ(app.table().numberOfSections(), 2);
    EXPECT_EQ(screen.onArray(), std::set<int>{1});
}

TEST_F(PresentTest, AMemberWithoutGiftsSeesNoList)
{
    // With no gifts, the table and its footer are hidden and "暂无礼品" shows instead.
    auto& screen = open(page({}, 0));
    EXPECT_TRUE(screen.customTableView()->isHidden());
    EXPECT_TRUE(screen.footer()->isHidden());
    EXPECT_TRUE(app.isShowing("暂无礼品"));
}

} // namespace
