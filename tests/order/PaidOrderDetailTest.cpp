// The paid insurance order "订单详情" as a member sees it: the prize or the
// activity, the redemption codes in their states, the address, the premium
// rows and the gift package; the panels that share the prize and a code
// not used yet; the pages its headers and gift rows open; and back on each
// road that brings the member here.

#include "account/ZQMsgCenterVC.h"
#include "account/ZQMyLocationCell.h"
#include "api/ZQUserInfoAD.h"
#include "mall/ZQActiviesVC.h"
#include "mall/ZQBuyServiceDetailVC.h"
#include "mall/ZQPresentVC.h"
#include "mall/ZQWebViewCtrl.h"
#include "order/ZQBaoXianHeaderVC.h"
#include "order/ZQInsuranceListVC.h"
#include "order/ZQOrderDetailCall.h"
#include "order/ZQOrderFinishDetailVC.h"
#include "order/ZQOrderFinshActiviCell.h"
#include "order/ZQOrderFinshDetailCell.h"
#include "order/ZQOrderListVC.h"
#include "order/ZQPayDoneVC.h"
#include "platform/sdk/MessageComposer.h"
#include "platform/sdk/QQClient.h"
#include "platform/sdk/WeChatClient.h"
#include "platform/sdk/WeiboClient.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "tests/support/AppSession.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// The service path the detail screen asks for its order. Each `openDetail` registers the answer
// here before opening, and tests read the requests recorded under this path to check what the
// screen sent.
constexpr const char* kPaidShowPath = "safe/order/show-order";
// Matches the default `SafeOrderID` in `paidOrder`. It is the id given to the screen, so tests
// compare both the sent field and the ids passed on to other pages against it.
constexpr const char* kPaidOrderID = "201612100005";
// The colour expected for the two premium price rows, the award button and the border of the prize
// row's share hint. Tests compare it by exact equality, so any change to the RGB values must be
// made here too.
const ui::Color kPaidOrange = ui::Color::rgb(235, 91, 38);
// The colour expected for an expired code's title and validity text.
// `EachCodeShowsOnlyItsOwnState` checks that only the status "2" row uses it.
const ui::Color kGrey = ui::Color::rgb(212, 212, 212);

// A paid order's answer: the fields given replace the defaults (raw JSON values).
std::string paidOrder(std::map<std::string, std::string> fields = {})
{
    // The defaults describe a paid order (Status "4") that shows the activity but has no prize, no
    // codes and one gift. Every value is raw JSON text, so strings carry their own quotes and
    // objects or arrays are spliced in unchanged. An override must itself be valid JSON text, or
    // the whole answer stops parsing.
    std::map<std::string, std::string> all = {
        {"SafeOrderID", R"("201612100005")"},
        {"Status", R"("4")"},
        {"Type", R"("1")"},
        {"InsuranceCompany", R"("松禾保险")"},
        {"InsurancePrice", R"("2780.00")"},
        {"OakCompany", R"("途沃养车套餐")"},
        {"OakPrice", R"("150")"},
        {"Price", R"("2980.00")"},
        {"CarPlate", R"("浙C24680")"},
        {"InsuranceCity", R"("温州")"},
        {"InsurancerName", R"("赵六")"},
        {"InsurancerMobile", R"("13500135000")"},
        {"InsurancerIdCard", R"("330302198706064321")"},
        {"BussinessStartTime", R"("2016-12-15")"},
        {"SaliStartTime", R"("2016-12-15")"},
        {"ShowActivity", R"("1")"},
        {"IsPrize", R"("0")"},
        {"ActivityText", R"("您已获得抽奖机会")"},
        {"ActivityUrl", R"("http://127.0.0.1:1/active/draw")"},
        {"Address", R"({"Area":"浙江省温州市鹿城区","Addr":"五马街12号","Receiver":"赵六","Mobile":"13500135000"})"},
        {"ProductList", "[]"},
        {"Gift", R"([{"GiftName":"全年洗车卡","Price":"240","ProductID":"12"}])"},
    };
    // An override replaces a default of the same key or adds a new key, as "Prize" and
    // "SharePrize" do. Because the keys are map keys, a field never appears twice in the answer.
    for (auto& [key, value] : fields) {
        all[key] = value;
    }
    // The fields are joined with a comma only between entries. `std::map` iterates in key order,
    // so the answer lists fields alphabetically, not in the order written above; the screen reads
    // them by name.
    std::string data;
    for (const auto& [key, value] : all) {
        data += (data.empty() ? "" : ",") + ("\"" + key + "\":" + value);
    }
    // Wraps the fields in the envelope the service uses: flag 1 and an empty msg. For example, the
    // single field {"A":"1"} becomes {"flag":1,"msg":"","data":{"A":"1"}}.
    return R"({"flag":1,"msg":"","data":{)" + data + "}}";
}

// One element of a ProductList array. Every code shares the same property name, price and code
// text, so only the product name, the status and the expiry tell rows apart. The default expiry
// has a time part, which the tests expect the screen to drop.
std::string code(const std::string& name, const std::string& status, const std::string& expiry = "2017-12-31 23:59:59")
{
    return R"({"ProductName":")" + name +
           R"(","PropertyName":"五座轿车","Price":"240","ExchangeCode":"TW8H3K2M",)"
           R"("ExpireTime":")" +
           expiry + R"(","Status":")" + status + R"("})";
}

// `exchangeCode` is spliced in raw, key and trailing comma included. An empty argument therefore
// leaves ExchangeCode out entirely. A non-empty fragment must end with a comma, or the object no
// longer parses.
std::string prize(const std::string& exchangeCode, const std::string& status = "0")
{
    return R"({"GiftTitle":"加油卡100元","GiftDetail":"下单后7日内寄出","Price":"100",)" + exchangeCode +
           R"("ExpireTime":"2017-01-31 23:59:59","Company":"途沃驾伴","Status":")" + status + R"("})";
}

// Each test starts logged in. `app` answers requests, drives taps and navigation, and records what
// was sent.
class PaidOrderDetailTest : public testing::Test {
protected:
    void SetUp() override { app.startLoggedIn(); }

    // Opened from the order list's row.
    std::shared_ptr<ZQOrderFinishDetailVC> openDetail(const std::string& answer = paidOrder())
    {
        // The answer must be registered before the screen opens, because the screen sends its
        // request while loading.
        app.answer(kPaidShowPath, answer);
        auto screen = std::make_shared<ZQOrderFinishDetailVC>();
        // The id is set before `open` because the load request carries it; the first test checks
        // the sent `SafeOrderID`.
        screen->setSafeOrderID(kPaidOrderID);
        app.open(screen);
        // The request is answered first and `settle` then lets the table lay out. Rows or headers
        // read before both steps would still show the empty state seen in
        // `BeforeAnyAnswerOnlyTheEmptyAddressAndTheTotalShow`.
        app.waitForAnswers();
        app.settle();
        return screen;
    }

    ui::TableView& table(ZQOrderFinishDetailVC& screen) { return *screen.tableView(); }

    template <typename Cell>
    Cell& cell(ZQOrderFinishDetailVC& screen, ui::IndexPath path)
    {
        // Scrolls first so that a cell is configured for the row before it is read. The reference
        // `dynamic_cast` throws `std::bad_cast` when the row holds another cell type, which fails
        // the test instead of reading a wrong cell.
        app.scrollToRow(table(screen), path);
        return dynamic_cast<Cell&>(*table(screen).cellForRowAtIndexPath(path));
    }

    ZQBaoXianHeaderVC* header(ZQOrderFinishDetailVC& screen, int section)
    {
        // Returns null when the section has no header or a header of another type. Callers that
        // dereference it without a check assume the header exists for that answer.
        return dynamic_cast<ZQBaoXianHeaderVC*>(table(screen).headerViewForSection(section));
    }

    // A button of a share panel by its tag.
    void tapPanel(ZQSharePanel& panel, int tag)
    {
        // The tag selects the share target, and each panel maps tags differently: on the prize
        // panel 203 is Weibo, on the code panel it is a text message. An `ASSERT` failure returns
        // only from this helper, so the calling test carries on.
        auto* button = panel.shareView()->viewWithTag(tag);
        ASSERT_NE(button, nullptr);
        app.tap(*button);
        app.waitForAnswers();
        app.settle();
    }

    std::string topClass() { return app.topScreen()->className(); }

    // A single session is shared by every helper above and by the whole test body.
    apptest::AppSession app;
};

TEST_F(PaidOrderDetailTest, ThePremiumRowsComeWithTheOwnPackagesPricesInOrangeFirst)
{
    struct Case {
        const char* oakPrice;
        std::size_t rows;
    };
    // An OakPrice of "150" adds the insurer and package price rows ahead of the seven order rows
    // (9 in all). "0" or an empty value leaves them out (7 rows).
    for (const Case c : {Case{R"("150")", 9}, Case{R"("0")", 7}, Case{R"("")", 7}}) {
        SCOPED_TRACE(c.oakPrice);
        auto screen = openDetail(paidOrder({{"OakPrice", c.oakPrice}}));
        EXPECT_EQ(screen->title(), "订单详情");
        EXPECT_EQ(screen->statusLB()->text(), " 已付款 ");
        EXPECT_EQ(screen->statusLB()->textColor(), ui::Color::rgb(137, 202, 158));
        // The last request is taken because every loop pass opens a new screen, and earlier
        // requests stay recorded.
        const auto sent = app.requestsTo(kPaidShowPath).back();
        EXPECT_EQ(sent.field("SafeOrderID"), kPaidOrderID);
        EXPECT_EQ(sent.field("New"), "1");
        EXPECT_EQ(sent.field("Token"), apptest::AppSession::kToken);
        ASSERT_EQ(screen->userInfoArray().size(), c.rows);
        // The index of the plate row. With 9 rows it is 9 - 7 = 2, after the two price rows; with
        // 7 rows it is 0.
        const int first = static_cast<int>(c.rows) - 7;
        auto& plate = cell<ZQOrderDetailCall>(*screen, {ZQOrderFinishDetailVC::kPremiumSection, first});
        EXPECT_EQ(plate.textLB()->text(), "车牌号码");
        EXPECT_EQ(plate.detailLB()->text(), "浙C24680");
        EXPECT_NE(plate.detailLB()->textColor(), kPaidOrange);
        EXPECT_EQ(cell<ZQOrderDetailCall>(*screen, {3, first + 2}).textLB()->text(), "被保人");
        // Only the case with a package price has the two leading price rows, both in orange; the
        // plate row after them must not be orange.
        if (first == 2) {
            auto& insurer = cell<ZQOrderDetailCall>(*screen, {3, 0});
            EXPECT_EQ(insurer.textLB()->text(), "松禾保险");
            EXPECT_EQ(insurer.detailLB()->text(), "¥2780.00");
            EXPECT_EQ(insurer.detailLB()->textColor(), kPaidOrange);
            EXPECT_EQ(cell<ZQOrderDetailCall>(*screen, {3, 1}).detailLB()->textColor(), kPaidOrange);
        }
        // Popping without animation returns the stack to its starting state, so the next case
        // opens its screen from the same place.
        app.topNavigation()->popViewControllerAnimated(false);
        app.settle();
    }
}

TEST_F(PaidOrderDetailTest, TheAddressTotalAndGiftsHaveTheirSections)
{
    auto screen = openDetail(paidOrder({{"Price", R"("2980.00")"}}));
    // With the default gift list there are five sections; the gift section is the one that
    // disappears in the next test.
    ASSERT_EQ(table(*screen).numberOfSections(), 5);
    auto& address = cell<ZQMyLocationCell>(*screen, {ZQOrderFinishDetailVC::kAddressSection, 0});
    EXPECT_EQ(address.locationLabel()->text(), "五马街12号");
    EXPECT_EQ(address.nameLabel()->text(), "赵六");
    EXPECT_EQ(address.phoneLabel()->text(), "13500135000");
    // On this screen the address row shows no arrow.
    EXPECT_TRUE(address.jiantouImage()->isHidden());
    auto* total = header(*screen, ZQOrderFinishDetailVC::kPremiumSection);
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->nameLB()->text(), "合计");
    // The total header shows `Price` with the currency sign and no space. Compare the "¥ 0" form
    // in the next test.
    EXPECT_EQ(total->grayLB()->text(), "¥2980.00");
    // The gift section holds one package row first, then one row per element of the Gift array.
    // One default gift gives 2 rows.
    ASSERT_EQ(table(*screen).numberOfRowsInSection(ZQOrderFinishDetailVC::kGiftSection), 2);
    auto& pack = cell<ZQOrderDetailCall>(*screen, {4, 0});
    EXPECT_EQ(pack.textLB()->text(), "途沃车险礼包");
    EXPECT_EQ(pack.detailLB()->text(), "去领取");
    auto& gift = cell<ZQOrderDetailCall>(*screen, {4, 1});
    EXPECT_EQ(gift.textLB()->text(), "全年洗车卡");
    EXPECT_EQ(gift.detailLB()->text(), "¥240/年");
}

TEST_F(PaidOrderDetailTest, WithoutGiftsOrATotalThereAreFourSectionsAndNoAmount)
{
    // Zero, empty and non-numeric prices all give the same "¥ 0", with a space, rather than a
    // formatted amount.
    for (const char* price : {R"("0")", R"("")", R"("免费")"}) {
        SCOPED_TRACE(price);
        auto screen = openDetail(paidOrder({{"Gift", "[]"}, {"Price", price}}));
        EXPECT_EQ(table(*screen).numberOfSections(), 4);
        EXPECT_EQ(header(*screen, ZQOrderFinishDetailVC::kPremiumSection)->grayLB()->text(), "¥ 0");
        app.topNavigation()->popViewControllerAnimated(false);
        app.settle();
    }
}

TEST_F(PaidOrderDetailTest, BeforeAnyAnswerOnlyTheEmptyAddressAndTheTotalShow)
{
    // A 500 plain-text reply cannot be read as an answer, so the screen shows the failure toast
    // and keeps its initial layout.
    app.answerRaw(kPaidShowPath, {500, "text/plain", "down", 0});
    auto screen = std::make_shared<ZQOrderFinishDetailVC>();
    screen->setSafeOrderID(kPaidOrderID);
    app.open(screen);
    app.waitForAnswers();
    EXPECT_EQ(app.toastTexts(), Strings{"请求失败..."});
    // Lets the toast's time run out so it does not spill into later checks.
    app.advance(2500);
    auto& list = table(*screen);
    EXPECT_EQ(list.numberOfSections(), 4);
    EXPECT_EQ(list.numberOfRowsInSection(ZQOrderFinishDetailVC::kPrizeSection), 0);
    EXPECT_EQ(list.numberOfRowsInSection(ZQOrderFinishDetailVC::kCodeSection), 0);
    EXPECT_EQ(list.numberOfRowsInSection(ZQOrderFinishDetailVC::kAddressSection), 1);
    EXPECT_EQ(list.numberOfRowsInSection(ZQOrderFinishDetailVC::kPremiumSection), 0);
    EXPECT_EQ(header(*screen, ZQOrderFinishDetailVC::kPrizeSection), nullptr);
    EXPECT_EQ(header(*screen, ZQOrderFinishDetailVC::kPremiumSection)->grayLB()->text(), "¥ 0");
    // The single request shows that the screen sends no retry after the failure.
    EXPECT_EQ(app.requestsTo(kPaidShowPath).size(), 1u);
}

TEST_F(PaidOrderDetailTest, AnActivityWithoutAPrizeOpensTheActivityPage)
{
    auto screen = openDetail();
    // The default answer has ShowActivity "1" and IsPrize "0", which sets `ceisiBool` but not
    // `choujiangBool`.
    EXPECT_TRUE(screen->ceisiBool());
    EXPECT_FALSE(screen->choujiangBool());
    EXPECT_EQ(table(*screen).numberOfRowsInSection(0), 0);
    // Without a prize, section 0 has no rows but a 45-high header carrying ActivityText, with its
    // arrow shown.
    EXPECT_EQ(table(*screen).headerViewForSection(0)->frame().height(), 45);
    auto* activity = header(*screen, 0);
    ASSERT_NE(activity, nullptr);
    EXPECT_EQ(activity->nameLB()->text(), "您已获得抽奖机会");
    EXPECT_FALSE(activity->jiantouImage()->isHidden());
    app.tap(*activity);
    app.settle();
    auto* page = dynamic_cast<ZQActiviesVC*>(app.topScreen());
    ASSERT_NE(page, nullptr);
    // The activity page gets ActivityUrl unchanged and the order id from the screen.
    EXPECT_EQ(page->webString(), "http://127.0.0.1:1/active/draw");
    EXPECT_EQ(page->orderID(), kPaidOrderID);
    // The page it opens tries to load.
    app.waitForAnswers();
}

TEST_F(PaidOrderDetailTest, APrizeWithoutACodeIsTheShortRowWithAnOrangeShareHint)
{
    // Three ways an order has no code: the string "nil", an empty string, and no ExchangeCode key
    // at all. All three must give the 60-high short row.
    for (const char* exchangeCode : {R"("ExchangeCode":"nil",)", R"("ExchangeCode":"",)", ""}) {
        SCOPED_TRACE(exchangeCode);
        auto screen = openDetail(paidOrder({{"IsPrize", R"("1")"}, {"Prize", prize(exchangeCode)}}));
        ASSERT_EQ(table(*screen).numberOfRowsInSection(0), 1);
        EXPECT_EQ(table(*screen).rectForRowAtIndexPath({0, 0}).height(), 60);
        auto& row = cell<ZQOrderFinshActiviCell>(*screen, {0, 0});
        EXPECT_EQ(row.titleLB()->text(), "加油卡100元");
        EXPECT_EQ(row.contentLB()->text(), "下单后7日内寄出");
        EXPECT_FALSE(row.shareLB()->isHidden());
        // The share hint is outlined in orange with a 1-point border.
        EXPECT_EQ(row.shareLB()->layer().borderColor(), kPaidOrange);
        EXPECT_EQ(row.shareLB()->layer().borderWidth(), 1);
        auto* state = header(*screen, 0);
        EXPECT_EQ(state->nameLB()->text(), "途沃驾伴");
        // The prize header shows the prize's Company, and its state text for Status "0".
        EXPECT_EQ(state->huodonLB()->text(), "未使用");
        app.topNavigation()->popViewControllerAnimated(false);
        app.settle();
    }
}

TEST_F(PaidOrderDetailTest, EachCodeShowsOnlyItsOwnState)
{
    struct Case {
        const char* status;
        const char* stamp;
        bool greyed;
    };
    // The rows are the same reused cells: each shows its own state only.
    auto screen = openDetail(paidOrder(
        {{"ProductList", "[" + code("A", "2") + "," + code("B", "1") + "," + code("C", "0", "2017-01") + "]"}}));
    // Statuses map to stamps: "2" gives yiguoqi and greys the title and validity text, "1" gives
    // yiduihuan, "0" gives weiduihun. Visiting the rows in order checks that a reused cell does
    // not keep a previous row's stamp or grey.
    const Case cases[] = {{"2", "yiguoqi", true}, {"1", "yiduihuan", false}, {"0", "weiduihun", false}};
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        auto& shown = cell<ZQOrderFinshDetailCell>(*screen, {ZQOrderFinishDetailVC::kCodeSection, row});
        EXPECT_EQ(shown.duihuanImage()->image()->name(), cases[row].stamp);
        EXPECT_EQ(shown.titleLB()->textColor() == kGrey, cases[row].greyed);
        EXPECT_EQ(shown.IntimeLB()->textColor() == kGrey, cases[row].greyed);
        // Whatever colour the status label takes, its border colour must match it.
        EXPECT_EQ(shown.statusLB()->layer().borderColor(), shown.statusLB()->textColor());
        EXPECT_EQ(shown.textLB()->text(), " 五座轿车 ");
        EXPECT_EQ(shown.duihuanNunLB()->text(), "TW8H3K2M");
    }
    EXPECT_EQ(cell<ZQOrderFinshDetailCell>(*screen, {1, 1}).statusLB()->textColor(), ui::Color::rgb(199, 199, 199));
    // A full date-time expiry shows only the date plus a trailing space. The short "2017-01" on
    // row 2 is shown exactly as sent.
    EXPECT_EQ(cell<ZQOrderFinshDetailCell>(*screen, {1, 0}).IntimeLB()->text(), "兑换码有效期至:2017-12-31 ");
    EXPECT_EQ(cell<ZQOrderFinshDetailCell>(*screen, {1, 2}).IntimeLB()->text(), "兑换码有效期至:2017-01");
    EXPECT_EQ(header(*screen, 1)->nameLB()->text(), "途沃车险兑换码");
}

TEST_F(PaidOrderDetailTest, OnlyACodeNotUsedYetIsShared)
{
    // The host in this setting is the start of the usage-guide link that ends the full share text.
    app.setSettings({{"second_web_host", "http://127.0.0.1:8080/m2/"}});
    auto screen = openDetail(paidOrder({{"ProductList", "[" + code("全年洗车卡", "1") + "," + code("洗车", "2") + "," +
                                                            code("全年洗车卡", "0") + "]"}}));
    // Rows with status "1" and "2" open no panel; only the status "0" code can be shared.
    app.tapRow({1, 0});
    app.tapRow({1, 1});
    EXPECT_FALSE(screen->shareView().isShown());

    app.tapRow({1, 2});
    app.settle();
    ASSERT_TRUE(screen->shareView().isShown());
    EXPECT_FALSE(screen->huodongBool());
    const std::string stem =
        "全年洗车卡 ¥240元/年的兑换码是TW8H3K2M,服务内容是代办车辆维修、事故理赔，请到途沃驾伴app上"
        "兑换该服务。如需查看兑换码使用流程，请前往";
    // `weixinCount` holds the text up to the guide link. `count` adds the link built from
    // second_web_host and the help line.
    EXPECT_EQ(screen->weixinCount(), stem);
    const std::string text = stem + "http://127.0.0.1:8080/m2/#/convert。如需帮助，请拨打400-000-0000";
    EXPECT_EQ(screen->count(), text);

    // Tag 202 sends the full text to QQ. The panel closes after a send, so each later share taps
    // the row again first.
    tapPanel(screen->shareView(), 202);
    EXPECT_EQ(sdk::QQClient::shared()->calls().last("sendTextToQQ")->args[0], core::Value(text));
    EXPECT_FALSE(screen->shareView().isShown());

    app.tapRow({1, 2});
    app.settle();
    tapPanel(screen->shareView(), 201);
    EXPECT_EQ(sdk::WeChatClient::shared()->calls().last("sendText")->args[0], core::Value(text));

    // The text message keeps the panel up until the composer ends.
    app.tapRow({1, 2});
    app.settle();
    // Tag 203 on this panel opens the message composer. The panel stays up until the composer
    // finishes, then a sent result toasts and closes it.
    tapPanel(screen->shareView(), 203);
    auto composer = sdk::MessageComposer::shared();
    ASSERT_TRUE(composer->isPresented());
    EXPECT_EQ(composer->body(), text);
    EXPECT_TRUE(screen->shareView().isShown());
    composer->finish(sdk::MessageComposer::Result::Sent);
    app.settle();
    EXPECT_EQ(app.toastTexts(), Strings{"发送成功"});
    EXPECT_FALSE(screen->shareView().isShown());
    // Lets the toast expire before the last check.
    app.advance(2500);
    // Tag 204 sends nothing on this panel.
    EXPECT_TRUE(screen->shareView().shareView()->viewWithTag(204)->isHidden());
}

TEST_F(PaidOrderDetailTest, ThePrizePanelSharesTheAnswersPrizeAndTheGuideFollowsTheFlag)
{
    auto screen = openDetail(paidOrder(
        {{"IsPrize", R"("1")"},
         {"Prize", prize(R"("ExchangeCode":"JY100",)")},
         {"SharePrize",
          R"({"title":"我抽中了加油卡","content":"买车险抽大奖","link":"http://127.0.0.1:1/a b","img":""})"}}));
    // A prize with a code uses the 158-high row instead of the 60-high one, and section 0 starts
    // without a footer.
    EXPECT_EQ(table(*screen).rectForRowAtIndexPath({0, 0}).height(), 158);
    EXPECT_EQ(table(*screen).footerViewForSection(0), nullptr);

    app.tapRow({0, 0});
    app.settle();
    ASSERT_TRUE(screen->huodonShareView().isShown());
    // The prize row sets `huodongBool` while opening its own panel, `huodonShareView`, rather than
    // `shareView`.
    EXPECT_TRUE(screen->huodongBool());
    tapPanel(screen->huodonShareView(), 203);
    const auto* weibo = sdk::WeiboClient::shared()->calls().last("sendShare");
    ASSERT_NE(weibo, nullptr);
    // The Weibo text is the SharePrize title, "活动地址:", the link as given (space included), then
    // the content.
    EXPECT_EQ(weibo->args[0], core::Value("我抽中了加油卡活动地址:http://127.0.0.1:1/a b买车险抽大奖"));
    EXPECT_FALSE(screen->huodonShareView().isShown());

    app.tapRow({0, 0});
    app.settle();
    tapPanel(screen->huodonShareView(), 204);
    const auto* qzone = sdk::QQClient::shared()->calls().last("sendNewsToQZone");
    ASSERT_NE(qzone, nullptr);
    // For QZone the link arrives percent-encoded: the space in "a b" becomes %20. The third
    // argument is the title, "详见", then the content.
    EXPECT_EQ(qzone->args[0], core::Value("http://127.0.0.1:1/a%20b"));
    EXPECT_EQ(qzone->args[2], core::Value("我抽中了加油卡详见买车险抽大奖"));

    // The prize row set the flag: "如何使用" now turns it off, and the guide stays closed.
    app.tap("如何使用");
    // While `huodongBool` is on, the first tap on "如何使用" only clears it and leaves the guide
    // footer closed. The second tap opens the 60-high footer and shows the down arrow in the
    // header.
    EXPECT_FALSE(screen->huodongBool());
    EXPECT_EQ(table(*screen).footerViewForSection(0), nullptr);
    app.tap("如何使用");
    ASSERT_EQ(table(*screen).footerViewForSection(0), screen->footView().get());
    EXPECT_EQ(screen->footView()->frame().height(), 60);
    EXPECT_FALSE(header(*screen, 0)->jiatouXiaImage()->isHidden());

    // A tap on the dimmed area closes the panel and sends nothing.
    app.tapRow({0, 0});
    app.settle();
    // The send count is taken before the background tap so the check afterwards proves that
    // closing sent nothing.
    const auto sent = sdk::WeChatClient::shared()->calls().count("sendMedia");
    app.tapBackground();
    app.settle();
    EXPECT_FALSE(screen->huodonShareView().isShown());
    EXPECT_EQ(sdk::WeChatClient::shared()->calls().count("sendMedia"), sent);
}

TEST_F(PaidOrderDetailTest, TheHeadersOpenTheCodeRulesAndTheInsuranceList)
{
    app.setSettings({{"second_web_host", "http://127.0.0.1:8080/m2/"}});
    auto screen = openDetail(paidOrder({{"ProductList", "[" + code("全年洗车卡", "0") + "]"}}));
    // The code section's "如何使用?", with the question mark, opens the usage rules: a web view on
    // second_web_host plus "#/convert".
    app.tap("如何使用?");
    app.settle();
    app.waitForAnswers();
    auto* rules = dynamic_cast<ZQWebViewCtrl*>(app.topScreen());
    ASSERT_NE(rules, nullptr);
    EXPECT_EQ(rules->url(), "http://127.0.0.1:8080/m2/#/convert");
    EXPECT_EQ(rules->title(), "兑换码使用规则");
    app.topNavigation()->popViewControllerAnimated(false);
    app.settle();

    // Tapping the total header opens the insurance list for the same order id.
    app.tap(*header(*screen, ZQOrderFinishDetailVC::kPremiumSection));
    app.settle();
    app.waitForAnswers();
    auto* list = dynamic_cast<ZQInsuranceListVC*>(app.topScreen());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->safeOrderID(), kPaidOrderID);
    // Lets the insurance list's request and any toast it raises finish before the test ends.
    app.advance(2500);
}

TEST_F(PaidOrderDetailTest, TheGiftRowsOpenTheGiftListAndEachGiftInTheMembersStation)
{
    struct Case {
        const char* station;
        const char* sent;
        const char* name;
    };
    auto screen = openDetail();
    // Row 0, the package row, opens the gift list, which asks for its gifts. The test waits for
    // that and pops back before the per-gift cases.
    app.tapRow({ZQOrderFinishDetailVC::kGiftSection, 0});
    app.settle();
    EXPECT_EQ(topClass(), "ZQPresentVC");
    app.waitForAnswers(); // the gifts it asks for
    app.topNavigation()->popViewControllerAnimated(false);
    app.settle();
    // The member's city id picks what the product page gets. "7" is passed as is with no city
    // name; an empty id falls back to "1" and 杭州; "3" is passed with 广州.
    for (const Case c : {Case{"7", "7", nullptr}, Case{"", "1", "杭州"}, Case{"3", "3", "广州"}}) {
        SCOPED_TRACE(c.station);
        ZQUserInfoAD::defaultUserInfoAD().setUserCityID(core::Value(c.station));
        app.tapRow({ZQOrderFinishDetailVC::kGiftSection, 1});
        app.settle();
        auto* product = dynamic_cast<ZQBuyServiceDetailVC*>(app.topScreen());
        ASSERT_NE(product, nullptr);
        // `ProductID` comes from the gift's ProductID in the answer.
        EXPECT_EQ(product->ProductID.text(), "12");
        EXPECT_EQ(product->cityStaionID.text(), c.sent);
        EXPECT_EQ(product->cityName.isUnset(), c.name == nullptr);
        if (c.name) {
            EXPECT_EQ(product->cityName.text(), c.name);
        }
        // The product detail asks for its product; it is left once answered.
        app.waitForAnswers();
        app.topNavigation()->popViewControllerAnimated(false);
        app.settle();
    }
}

// Back on each road that opens the paid order.

TEST_F(PaidOrderDetailTest, BackFromTheOrderListGoesBackToIt)
{
    app.open(std::make_shared<ZQOrderListVC>());
    app.waitForAnswers();
    // Paid orders are listed under the "已完成" tab, and the row is found by its "TW"-prefixed order
    // id.
    app.tap("已完成");
    app.waitForAnswers();
    app.settle();
    app.tap("TW201612100005");
    app.waitForAnswers();
    app.settle();
    // `describe` prints the visible screens when the wrong screen is on top.
    ASSERT_EQ(topClass(), "ZQOrderFinishDetailVC") << app.describe();
    EXPECT_TRUE(app.isShowing("加油卡100元"));
    app.tapBack();
    app.settle();
    EXPECT_EQ(topClass(), "ZQOrderListVC");
}

TEST_F(PaidOrderDetailTest, BackFromAMessageOrTheGiftListGoesBackToIt)
{
    // A message of Type "2" whose CoreData is the order id leads to this order's detail.
    app.answer("safe/message/index",
               R"({"flag":1,"msg":"","data":{"message_detail":[{"MessageID":"7","MemberID":"1001","Title":"订单完成",)"
               R"("Content":"您的订单已支付","Type":"2","Status":"1","CoreData":"201612100005",)"
               R"("Instime":"2016-12-10 12:00"}],"total_count":"1"}})");
    auto centre = std::make_shared<ZQMsgCenterVC>();
    // Pushed as the message centre would be, with the bottom bar hidden.
    centre->hidesBottomBarWhenPushed = true;
    app.open(centre);
    app.waitForAnswers();
    app.tapRow({0, 0});
    app.waitForAnswers();
    app.settle();
    ASSERT_EQ(topClass(), "ZQOrderFinishDetailVC") << app.describe();
    app.tapBack();
    app.settle();
    EXPECT_EQ(topClass(), "ZQMsgCenterVC");

    // The gift list below the detail is opened directly; back must return to it.
    app.open(std::make_shared<ZQPresentVC>());
    openDetail(paidOrder());
    app.tapBack();
    app.settle();
    EXPECT_EQ(topClass(), "ZQPresentVC");
}

TEST_F(PaidOrderDetailTest, BackFromAPushClosesItsPresentation)
{
    app.answer(kPaidShowPath, paidOrder());
    // A push of type "2" whose value is the order id presents the detail in a presentation, not on
    // the current stack.
    app.receivePush(apptest::json(R"({"aps":{"alert":"订单已支付"},"type":"2","value":"201612100005"})"));
    ASSERT_TRUE(app.runUntil([this] { return app.presented() != nullptr; }));
    app.waitForAnswers();
    app.settle();
    auto* screen = dynamic_cast<ZQOrderFinishDetailVC*>(app.topScreen());
    ASSERT_NE(screen, nullptr);
    // Opened from a push, the screen has `shareBaidu` set.
    EXPECT_TRUE(screen->shareBaidu());
    app.tapBack();
    app.settle();
    // Back closes the whole presentation instead of popping within it.
    EXPECT_EQ(app.presented(), nullptr);
}

// The payment result's "去查看订单详情" opens the paid order over the payment.
class PaidOrderAfterPayment : public PaidOrderDetailTest {
protected:
    // Builds the path payment screen, then result, then detail. draw-right answers with no award
    // so that no award button appears. An `ASSERT` failure inside returns only from this helper.
    void openFromResult()
    {
        app.answer("safe/order/draw-right", R"({"flag":1,"msg":"","data":{"ShowActivity":"0"}})");
        app.answer(kPaidShowPath, paidOrder());
        auto payment = std::make_shared<ZQViewController>();
        payment->setTitle("确认订单");
        app.open(payment);
        auto done = std::make_shared<ZQPayDoneVC>();
        done->payOK = true;
        done->orderID = kPaidOrderID;
        done->isOrderPay = true;
        done->UnitePayID = "UP201612100005";
        app.open(done);
        app.waitForAnswers();
        app.tap("去查看订单详情");
        app.waitForAnswers();
        app.settle();
        auto* detail = dynamic_cast<ZQOrderFinishDetailVC*>(app.topScreen());
        ASSERT_NE(detail, nullptr);
        // `isPayDoneVC` marks the detail as opened from a payment result, which changes where back
        // goes.
        EXPECT_TRUE(detail->isPayDoneVC);
    }
};

TEST_F(PaidOrderAfterPayment, BackLandsOnTheLowestOrderListPastThePayment)
{
    // Two lists are stacked, and back must land on the lower one, skipping the upper list, the
    // payment screen and the result.
    auto list = std::make_shared<ZQOrderListVC>();
    app.open(list);
    app.open(std::make_shared<ZQOrderListVC>());
    app.waitForAnswers();
    openFromResult();
    app.tapBack();
    app.settle();
    EXPECT_EQ(app.topScreen(), list.get());
    // Back after a payment, the list asks for the orders as they are now.
    app.waitForAnswers();
    // The count of three includes the request the lower list sends on being returned to.
    EXPECT_EQ(app.requestsTo("safe/order/list").size(), 3U);
}

TEST_F(PaidOrderAfterPayment, WithoutAnOrderListBackGoesToTheRoot)
{
    // With no order list on the stack, back returns to whatever was on top before the payment.
    auto* root = app.topScreen();
    openFromResult();
    app.tapBack();
    app.settle();
    EXPECT_EQ(app.topScreen(), root);
}

TEST_F(PaidOrderAfterPayment, WithoutAnOrderListInAPresentationBackClosesIt)
{
    // The presented order is a different one, with Status "1". The payment flow is then opened
    // inside that presentation.
    app.answer(kPaidShowPath, R"({"flag":1,"msg":"","data":{"SafeOrderID":"201612140003","Status":"1","Type":"1"}})");
    app.receivePush(apptest::json(R"({"aps":{"alert":"审核中"},"type":"2","value":"201612140003"})"));
    ASSERT_TRUE(app.runUntil([this] { return app.presented() != nullptr; }));
    app.waitForAnswers();
    app.settle();
    openFromResult();
    app.tapBack();
    app.settle();
    // Back from the paid detail closes the whole presentation.
    EXPECT_EQ(app.presented(), nullptr);
    // Lets any remaining toast expire before teardown.
    app.advance(2500);
}

} // namespace
