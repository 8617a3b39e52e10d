// The in-app web page as a member uses it: links into the app in both
// spellings, the session token given only to the maker's pages, the page
// title, and sharing the page to each client.

#include "account/ZQMyPointsVC.h"
#include "api/ZQUserInfoAD.h"
#include "mall/ZQBuyServiceDetailVC.h"
#include "mall/ZQBuyServiceListVC.h"
#include "mall/ZQWebViewCtrl.h"
#include "order/ZQPayDoneVC.h"
#include "platform/sdk/MessageComposer.h"
#include "platform/sdk/QQClient.h"
#include "platform/sdk/WeChatClient.h"
#include "platform/sdk/WeiboClient.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Application.h"
#include "tests/support/AppSession.h"
#include "tests/support/PageAnswers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Each test starts with a logged-in member and a share icon address on the test service; the tests
// then open the in-app page and drive it through the session's taps, links and answers.
class WebViewCtrlTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Set before the app starts, so the QZone share later sends this address as its image,
        // e.g. baseURL + "images/pixel.png".
        app.setSettings({{"share_icon_url", app.service().baseURL() + "images/pixel.png"}});
        app.startLoggedIn();
    }

    // Addresses a page under web/ of the test service, e.g. page("links.html") gives baseURL +
    // "web/links.html".
    std::string page(const std::string& name) { return app.service().baseURL() + "web/" + name; }

    // The page opened as the quick quote's advertisement opens it.
    std::shared_ptr<ZQWebViewCtrl> openPage(const std::string& url, bool shareable = true)
    {
        // A page opened with shareable false has both share flags turned the other way; with those
        // flags its headline stays "活动" and no "分享" button shows.
        auto screen = std::make_shared<ZQWebViewCtrl>();
        screen->setUrl(url);
        screen->setHeadline("活动");
        screen->setShareHide(!shareable);
        screen->setShareBool(shareable);
        screen->hidesBottomBarWhenPushed = true;
        app.open(screen);
        // Waits for the page's own requests, so the title and evaluated scripts a test reads
        // afterwards belong to the loaded page.
        app.waitForAnswers();
        return screen;
    }

    // The class of the screen the page's last action opened, left again
    // by its back arrow.
    std::string openedAndLeft()
    {
        // Settles and waits first because the screen is pushed only after the page's action has
        // been handled; reading topScreen earlier would still give the page.
        app.settle();
        app.waitForAnswers();
        const std::string opened = app.topScreen()->className();
        app.tapBack();
        // Settling and waiting again lets the left screen's requests answer after it has gone, so
        // they cannot land in the next step of the test.
        app.settle();
        app.waitForAnswers();
        return opened;
    }

    apptest::AppSession app;
};

// One link on the page and the screen class it should push; an empty class means the page must
// stay on top.
struct LinkCase {
    const char* link;
    const char* opens; // class of the screen pushed; "" for none
};

/// A test name made of the case's number and the link's letters and digits.
std::string linkCaseName(size_t index, const std::string& link)
{
    std::string name = std::to_string(index) + "_";
    for (char c : link) {
        // Plain ASCII ranges, so every byte outside them, including each byte of a multibyte UTF-8
        // character or a '%' escape, becomes '_'.
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        name += plain ? c : '_';
    }
    return name;
}

// Runs the fixture's setup once for each LinkCase below.
class WebViewLinkTest : public WebViewCtrlTest, public testing::WithParamInterface<LinkCase> {};

TEST_P(WebViewLinkTest, ALinkOpensItsScreenOrNothingAndThePageStays)
{
    const auto& c = GetParam();
    auto screen = openPage(page("links.html"));

    app.followLink(c.link);
    app.settle();
    app.waitForAnswers(); // what the opened screen asks for itself

    // Whichever way the link goes, the page must end on top with the title of links.html, so
    // following a link never reloads or replaces it.
    if (std::string(c.opens).empty()) {
        EXPECT_EQ(app.topScreen(), screen.get());
    } else {
        EXPECT_EQ(app.topScreen()->className(), c.opens);
        app.tapBack();
        app.settle();
        // What the opened screen asked for answers after it has gone.
        app.waitForAnswers();
    }
    EXPECT_EQ(app.topScreen(), screen.get());
    EXPECT_EQ(app.webView().documentTitle(), "驾伴服务");
}

INSTANTIATE_TEST_SUITE_P(
    BothSpellings, WebViewLinkTest,
    testing::Values(LinkCase{"tq:product-detail:12", "ZQBuyServiceDetailVC"},
                    LinkCase{"tq://product-detail:12", "ZQBuyServiceDetailVC"},
                    LinkCase{"tq:product-list", "ZQBuyServiceListVC"},
                    LinkCase{"tq://product-list", "ZQBuyServiceListVC"},
                    LinkCase{"tq:member-invite", "ZQShareFriendVC"}, LinkCase{"tq://member-invite", "ZQShareFriendVC"},
                    LinkCase{"tq:order", "ZQOrderListVC"}, LinkCase{"tq://order", "ZQOrderListVC"},
                    LinkCase{"tq:point", "ZQMyPointsVC"}, LinkCase{"tq://point", "ZQMyPointsVC"},
                    LinkCase{"tq:login", ""}, LinkCase{"tq://login", ""}, LinkCase{"tq:unknown", ""},
                    LinkCase{"tq:", ""}, LinkCase{"tq:product-detail", ""}, LinkCase{"tq:product-detail:", ""},
                    LinkCase{"tq:order%E8%BD", ""}, LinkCase{"tq:pay-success", ""}, LinkCase{"TQ:order", ""}),
    [](const testing::TestParamInfo<LinkCase>& info) { return linkCaseName(info.index, info.param.link); });

// The first form's action is the order list link; the second is a GET form whose field goes into
// the query percent-escaped, and it loads in the same screen rather than pushing one.
TEST_F(WebViewCtrlTest, APagesFormGoesToItsActionAsTheScreenDecides)
{
    auto screen = openPage(page("links.html"));
    app.tapOnPage("提交并查看订单");
    EXPECT_EQ(openedAndLeft(), "ZQOrderListVC");
    // An ASSERT, since the second form is tapped on the page and would be tapped on the wrong
    // screen otherwise.
    ASSERT_EQ(app.topScreen(), screen.get());

    // A form that gets loads its action beside the page with its fields.
    app.tapOnPage("会员登记");
    app.waitForAnswers();
    EXPECT_EQ(app.webView().request().url, page("member.html") + "?from=%E9%A9%BE%E4%BC%B4%E6%9C%8D%E5%8A%A1");
    EXPECT_EQ(app.webView().documentTitle(), "会员中心");
    EXPECT_EQ(app.topScreen(), screen.get());
}

TEST_F(WebViewCtrlTest, AMallListOpenedFromAPageKeepsItsBackArrowWithTheCityButtonOnTheRight)
{
    // The member's own station answers: the list builds its city button again.
    app.answer("safe/product/city-station", R"({"flag":1,"msg":"","data":{"memberStationID":"1","stations":[)"
                                            R"({"CityStationID":"1","CityStationName":"杭州"}]}})");
    auto screen = openPage(page("links.html"));
    app.followLink("tq:product-list");
    app.settle();
    app.waitForAnswers();
    // Settles once more after the answers, because the list builds its bar buttons from what the
    // station request returned.
    app.settle();
    auto* list = dynamic_cast<ZQBuyServiceListVC*>(app.topScreen());
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(app.pullToRefresh(*list->tableView())) << "a pull-down builds the city button again too";
    app.waitForAnswers();
    app.settle();

    // The list opened from a page keeps the back arrow image jiantou.png instead of whatever the
    // station answer could put on the left.
    auto* arrow = dynamic_cast<ui::Button*>(list->navigationItem().leftBarButtonItem()->customView().get());
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->imageForState(ui::ControlState::Normal)->name(), "jiantou.png");
    const auto& right = list->navigationItem().rightBarButtonItem()->customView();
    // Exactly two subviews after the pull-down: rebuilding the city button replaces the old one
    // instead of adding a second beside it.
    ASSERT_EQ(right->subviews().size(), 2U);
    EXPECT_EQ(dynamic_cast<ui::Button&>(*right->subviews()[0]).currentTitle(), "杭州");
    EXPECT_EQ(dynamic_cast<ui::Button&>(*right->subviews()[1]).currentTitle(), "产品介绍");

    app.tap("杭州");
    app.settle();
    EXPECT_EQ(app.topScreen()->className(), "ZQCityStationSelVC");
    app.tapBack();
    app.settle();
    app.waitForAnswers();
    // Back from the city selection returns to the same list object, and one more back to the page
    // itself.
    EXPECT_EQ(app.topScreen(), list);
    app.tapBack();
    app.settle();
    app.waitForAnswers();
    EXPECT_EQ(app.topScreen(), screen.get());
}

TEST_F(WebViewCtrlTest, TheProductLinkHandsOverItsIdAfterUndoingEscapes)
{
    // Escapes are undone before the id is cut at the next colon: "1%3A2" becomes "1:2" and gives
    // "1", "12:34" gives "12", and "%E6%B4%97" gives "洗".
    struct Case {
        const char* link;
        const char* productID;
    };
    for (const Case c : {Case{"tq:product-detail:12", "12"}, Case{"tq://product-detail:12:34", "12"},
                         Case{"tq:product-detail:1%3A2", "1"}, Case{"tq:product-detail:%E6%B4%97", "洗"}}) {
        // Each case opens a fresh page on top of the last case's screens; nothing is popped
        // between cases.
        openPage(page("links.html"));
        app.followLink(c.link);
        app.settle();
        app.waitForAnswers();
        app.settle();
        auto* detail = dynamic_cast<ZQBuyServiceDetailVC*>(app.topScreen());
        ASSERT_NE(detail, nullptr) << c.link;
        EXPECT_EQ(detail->ProductID, core::Value(c.productID)) << c.link;
        // A detail pushed from a tq link keeps the tab bar, while the points screen opened by a
        // tap below hides it.
        EXPECT_TRUE(detail->hidesBottomBarWhenPushed == false) << c.link;
    }
}

TEST_F(WebViewCtrlTest, ATappedLinkOfThePageOpensItsScreen)
{
    openPage(page("links.html"));

    app.tapOnPage("我的积分");
    app.settle();

    ASSERT_NE(dynamic_cast<ZQMyPointsVC*>(app.topScreen()), nullptr);
    EXPECT_TRUE(app.topScreen()->hidesBottomBarWhenPushed);
    // The points screen asks for its figures.
    app.waitForAnswers();
}

TEST_F(WebViewCtrlTest, PaySuccessOpensTheResultOnlyInABankPayment)
{
    auto screen = std::make_shared<ZQWebViewCtrl>();
    screen->setUrl(page("links.html"));
    screen->setHeadline("招行支付");
    screen->setOrderID("8");
    screen->setUnitePayID("U8");
    screen->setIsOrderPay(true);
    screen->setBankPayment(true);
    app.open(screen);
    app.waitForAnswers();

    app.followLink("tq://pay-success");
    app.settle();
    app.waitForAnswers();

    auto* done = dynamic_cast<ZQPayDoneVC*>(app.topScreen());
    ASSERT_NE(done, nullptr);
    // The result screen carries the order id, the unite pay id and the order flag from the payment
    // screen, and is marked as paid from this flow but not as a store order.
    EXPECT_TRUE(done->payOK);
    EXPECT_TRUE(done->fromZhPay);
    EXPECT_EQ(done->orderID, "8");
    EXPECT_EQ(done->UnitePayID, "U8");
    EXPECT_TRUE(done->isOrderPay);
    EXPECT_FALSE(done->isStore);
    EXPECT_EQ(done->title(), "支付成功");
}

TEST_F(WebViewCtrlTest, TheMakersPageGetsTheTokenEscapedAndAnyOtherPageWhatALoggedOutMemberGets)
{
    // The quote in the token must reach the page escaped as tok\'en, so it cannot end the script's
    // string early.
    ZQUserInfoAD::defaultUserInfoAD().setUserZQToken(core::Value("tok'en"));
    openPage(page("member.html"));

    // Order of evaluation: the token, then isApp('1'), then the title the headline is taken from,
    // here "会员中心".
    EXPECT_EQ(app.webView().scriptContext().evaluatedScripts(),
              (std::vector<std::string>{"getInfoDetail('tok\\'en')", "isApp('1')", "document.title"}));
    EXPECT_EQ(app.topScreen()->title(), "会员中心");

    std::string other = page("member.html");
    other.replace(other.find("127.0.0.1"), 9, "localhost");
    app.followLink(other);
    app.waitForAnswers();

    // The page on the other host gets '(null)', the same string a logged-out member's page gets
    // below.
    EXPECT_EQ(app.webView().scriptContext().evaluatedScripts().front(), "getInfoDetail('(null)')");
}

TEST_F(WebViewCtrlTest, APagesScriptOpensTheOrderListAndMovesToAnotherHostOnlyAsALinkWould)
{
    ZQUserInfoAD::defaultUserInfoAD().setUserZQToken(core::Value("token-1"));
    auto screen = openPage(page("member.html"));
    ASSERT_EQ(uitest::evaluateInPage(app.webView(), "token"), "token-1");

    // A script setting location.href to a tq link is handled like a followed link, and the page
    // under it keeps its title.
    app.pageRuns("location.href = 'tq:order'");
    EXPECT_EQ(openedAndLeft(), "ZQOrderListVC");
    EXPECT_EQ(app.topScreen(), screen.get());
    EXPECT_EQ(app.webView().documentTitle(), "会员中心");

    // The page moves itself to another host: the screen decides as for a
    // link, and the page there is not the maker's, so it gets no token.
    std::string other = page("member.html");
    other.replace(other.find("127.0.0.1"), 9, "localhost");
    // window.open is loaded in the same web view, so request().url becomes the other address; the
    // token the maker's page held does not follow.
    app.pageRuns("window.open('" + other + "')");
    app.waitForAnswers();

    EXPECT_EQ(app.webView().request().url, other);
    EXPECT_EQ(app.webView().scriptContext().evaluatedScripts().front(), "getInfoDetail('(null)')");
    EXPECT_EQ(uitest::evaluateInPage(app.webView(), "token"), "");
}

TEST_F(WebViewCtrlTest, AMakersAddressThatRedirectsToAnotherHostGivesThatPageNoToken)
{
    std::string other = page("member.html");
    other.replace(other.find("127.0.0.1"), 9, "localhost");
    app.service().answerRaw("go/member", fixture::Response::redirect(other));
    // The decision goes by the address finally loaded: the redirect target on the other host gets
    // '(null)', yet the headline still follows that page's title.
    openPage(app.service().baseURL() + "go/member");

    EXPECT_EQ(app.webView().request().url, other);
    EXPECT_EQ(app.webView().evaluatedScripts().front(), "getInfoDetail('(null)')");
    EXPECT_EQ(app.topScreen()->title(), "会员中心");
}

TEST_F(WebViewCtrlTest, NobodyLoggedInGivesThePageNullAndTheHeadlineStaysWithoutShareBool)
{
    // Clears the stored token, so even the maker's page gets '(null)'.
    ZQUserInfoAD::clearTokenAndUID();
    auto screen = openPage(page("member.html"), false);

    // Without shareBool, document.title is never evaluated, which is why the headline stays "活动".
    EXPECT_EQ(app.webView().scriptContext().evaluatedScripts(),
              (std::vector<std::string>{"getInfoDetail('(null)')", "isApp('1')"}));
    EXPECT_EQ(screen->title(), "活动");
    EXPECT_FALSE(app.isShowing("分享"));
}

TEST_F(WebViewCtrlTest, AnAddressThatIsNotAWebPageIsNotLoaded)
{
    // A javascript: address neither loads in the web view nor is handed on to the system as an
    // opened URL.
    openPage("javascript:alert(1)");

    EXPECT_TRUE(app.webView().request().url.empty());
    EXPECT_TRUE(ui::Application::shared().openedURLs().empty());
}

TEST_F(WebViewCtrlTest, ATelephoneLinkPlacesTheCallAndThePageStays)
{
    openPage(page("links.html"));

    app.tapOnPage("客服电话");

    // The tel: link goes to the application to place the call, and the page keeps its title
    // instead of navigating.
    EXPECT_EQ(ui::Application::shared().openedURLs(), std::vector<std::string>{"tel:400-000-0000"});
    EXPECT_EQ(app.webView().documentTitle(), "驾伴服务");
}

// Sharing.

TEST_F(WebViewCtrlTest, SharingToAWeChatChatSendsThePagesTitleAndTheAddressOpened)
{
    const std::string url = page("links.html");
    auto screen = openPage(url);
    // The page moves on before sharing: the title sent comes from the page now shown, but the
    // address sent is still the one the screen was opened with.
    app.followLink(page("member.html"));
    app.waitForAnswers();

    app.tap("分享");
    app.settle();
    ASSERT_TRUE(screen->sharePanel().isShown());
    app.tap("微信好友");
    app.waitForAnswers();
    app.settle();

    const auto* sent = sdk::WeChatClient::shared()->calls().last("sendMedia");
    ASSERT_NE(sent, nullptr);
    // Arguments are title, description ("title,详见" + address), thumbnail data, address, and scene,
    // where 0 is a chat and the timeline test expects 1.
    EXPECT_EQ(sent->args[0], core::Value("会员中心"));
    EXPECT_EQ(sent->args[1], core::Value("会员中心,详见" + url));
    EXPECT_FALSE(sent->args[2].data().empty());
    EXPECT_EQ(sent->args[3], core::Value(url));
    EXPECT_EQ(sent->args[4], core::Value(0));
    EXPECT_FALSE(screen->sharePanel().isShown());

    // WeChat answers through the app.
    app.openURL(sdk::WeChatClient::shared()->returnURL(sdk::WeChatClient::kShared), "com.tencent.xin");
    app.settle();
    ASSERT_NE(app.alert(), nullptr);
    EXPECT_EQ(app.alert()->message(), "分享成功");
    app.tapAlertButton("确定");
}

TEST_F(WebViewCtrlTest, SharingToTheTimelineWeiboAndQZone)
{
    const std::string url = page("links.html");
    openPage(url);

    app.tap("分享");
    app.settle();
    app.tap("朋友圈");
    app.waitForAnswers();
    EXPECT_EQ(sdk::WeChatClient::shared()->calls().last("sendMedia")->args[4], core::Value(1));

    app.tap("分享");
    app.settle();
    app.tap("新浪微博");
    app.waitForAnswers();
    const auto* weibo = sdk::WeiboClient::shared()->calls().last("sendShare");
    ASSERT_NE(weibo, nullptr);
    // Weibo's text joins title and address without the comma the WeChat description has, with
    // image data and the visibility "all".
    EXPECT_EQ(weibo->args[0], core::Value("驾伴服务详见" + url));
    EXPECT_FALSE(weibo->args[1].data().empty());
    EXPECT_EQ(weibo->args[2], core::Value("all"));

    app.tap("分享");
    app.settle();
    app.tap("QQ空间");
    app.settle();
    const auto* qzone = sdk::QQClient::shared()->calls().last("sendNewsToQZone");
    ASSERT_NE(qzone, nullptr);
    EXPECT_EQ(qzone->args[0], core::Value(url));
    EXPECT_EQ(qzone->args[1], core::Value("驾伴服务"));
    EXPECT_EQ(qzone->args[2], core::Value("驾伴服务详见" + url));
    // QZone sends the image as the share_icon_url setting given in SetUp instead of image data.
    EXPECT_EQ(qzone->args[3], core::Value(app.service().baseURL() + "images/pixel.png"));
    // No alert with the QQ client's send result left as it is; each non-zero code shows its own
    // message in the test below.
    EXPECT_EQ(app.alert(), nullptr);
}

TEST_F(WebViewCtrlTest, QZoneFailuresShowTheirMessage)
{
    struct Case {
        int code;
        const char* message;
    };
    auto screen = openPage(page("links.html"));
    for (const Case c :
         {Case{-1, "发送失败"}, Case{1, "未安装手机QQ"}, Case{2, "API接口不支持"}, Case{3, "发送参数错误"},
          Case{5, "发送参数错误"}, Case{6, "App未注册"}, Case{0, ""}, Case{7, ""}}) {
        sdk::QQClient::shared()->setSendResult(c.code);
        app.tap("分享");
        app.settle();
        app.tap("QQ空间");
        app.settle();
        if (std::string(c.message).empty()) {
            EXPECT_EQ(app.alert(), nullptr) << c.code;
            continue;
        }
        ASSERT_NE(app.alert(), nullptr) << c.code;
        EXPECT_EQ(app.alert()->title(), "");
        EXPECT_EQ(app.alert()->message(), c.message);
        // Dismissed with "取消" so the next case starts with no alert on screen.
        app.tapAlertButton("取消");
        app.settle();
    }
}

TEST_F(WebViewCtrlTest, ATapOnTheDimmedScreenClosesThePanelAndSendsNothing)
{
    auto screen = openPage(page("links.html"));
    app.tap("分享");
    app.settle();

    app.tapBackground();
    app.settle();

    EXPECT_FALSE(screen->sharePanel().isShown());
    EXPECT_EQ(sdk::WeChatClient::shared()->calls().count("sendMedia"), 0u);
    // Once closed, the panel's share view sits at y equal to the screen's view height, just below
    // its bottom edge.
    EXPECT_EQ(screen->sharePanel().shareView()->frame().y(), screen->view()->frame().height());
}

TEST_F(WebViewCtrlTest, APushedAddressThatIsNotAWebPageIsRefused)
{
    // A pushed type 3 with a javascript: address opens no web screen; the same push with a web
    // address opens one titled from its page.
    app.receivePush(apptest::json(R"json({"type":"3","value":"javascript:alert(1)"})json"));
    app.settle();
    EXPECT_EQ(dynamic_cast<ZQWebViewCtrl*>(app.topScreen()), nullptr);

    app.receivePush(apptest::json(R"({"type":"3","value":")" + page("member.html") + R"("})"));
    app.waitForAnswers();
    app.settle();
    ASSERT_NE(dynamic_cast<ZQWebViewCtrl*>(app.topScreen()), nullptr);
    EXPECT_EQ(app.topScreen()->title(), "会员中心");
}

} // namespace
