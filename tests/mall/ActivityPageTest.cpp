// The activity page as a member and the page use it: the page hears its
// activity flag and gives its title after each load, calls the app's
// functions (login, share, the activity quick quote, a product, the
// orders, the service call, closing), reads the token and the order id
// (only a page of the maker's or the activity's hosts), shares through the
// panel after reporting the share, and reloads after a login.

#include "mall/ZQActiviesVC.h"
#include "mall/ZQActivityFastVC.h"
#include "mall/ZQBuyServiceDetailVC.h"
#include "order/ZQOrderListVC.h"
#include "order/ZQPayDoneVC.h"
#include "platform/core/NotificationCenter.h"
#include "platform/sdk/QQClient.h"
#include "platform/sdk/WeChatClient.h"
#include "platform/sdk/WeiboClient.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Application.h"
#include "platform/web/WebView.h"
#include "shell/ZQLoginVC.h"
#include "tests/service/FixtureService.h"
#include "tests/support/AppSession.h"
#include "tests/support/PageAnswers.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// The service path for the share report that goes before each share; tests count requests to it
// and answer it late or with failures.
constexpr const char* kReport = "safe/guess-star/add-guess-star-gift";
// The order id handed to pages through setOrderID or the payment result. Only trusted pages read
// it back through getOrderID().
constexpr const char* kOrderID = "201612140001";
// The share title and content the page falls back on when shareFunc gives none, as the share cases
// below expect.
constexpr const char* kDefaultTitle = "佩柯洛跨年车主服务月，途沃车险邀您来玩";
constexpr const char* kDefaultContent = "2亿豪礼来就送！名车、豪宅、大牌明星伺候等你来拿!";
// Milliseconds of app time advanced after a step that shows a toast, so it is gone before the next
// step.
constexpr core::Millis kToastMs = 2500;

class ActivityPageTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The service stands for the activity host too.
        app.setSettings({{"activity_host", host()}});
        app.markLaunchedBefore();
    }

    // The service's address without its closing "/".
    std::string host()
    {
        const std::string base = app.service().baseURL();
        return base.substr(0, base.size() - 1);
    }
    std::string address(const std::string& path) { return app.service().baseURL() + path; }
    // A path ("/active/...") on the activity host; anything else as written.
    std::string onActivityHost(const std::string& pathOrAddress)
    {
        // Share expectations hold paths such as '/active/...' for the page's defaults and whole
        // addresses for what the page gives. An empty string does not start with '/' and so stays
        // empty, meaning none.
        return pathOrAddress.starts_with("/") ? host() + pathOrAddress : pathOrAddress;
    }
    // The same page on a host that is neither the maker's nor the activity's.
    std::string elsewhere(const std::string& path)
    {
        std::string url = address(path);
        url.replace(url.find("127.0.0.1"), 9, "localhost");
        return url;
    }

    // The page opened as the quick quote's activity entry opens it.
    std::shared_ptr<ZQActiviesVC> openPage(const std::string& url,
                                           const std::function<void(ZQActiviesVC&)>& opener = nullptr)
    {
        auto page = std::make_shared<ZQActiviesVC>();
        // The quick quote's entry gives flag '1' and hides the bottom bar. opener runs after
        // these, so a test can change the flag or set order, city and station before the page
        // shows.
        page->setWebString(url);
        page->setHasActivity("1");
        page->hidesBottomBarWhenPushed = true;
        if (opener) {
            opener(*page);
        }
        app.open(page);
        // Waits for the load and its after-load scripts, so tests can read scripts() and the title
        // at once.
        app.waitForAnswers();
        return page;
    }

    // The scripts that the app ran in the page shown.
    Strings scripts() { return app.webView().scriptContext().evaluatedScripts(); }
    // Counts requests for the spring page, so each reload shows as one more request.
    std::size_t loads() { return app.requestsTo("activity/spring.html").size(); }

    // The login screen shown: a code from the service, typed, and the login.
    void logInOnTheLoginScreen()
    {
        app.typeInto(app.findByName("phoneNumTF"), apptest::AppSession::kPhone);
        app.tap(app.findByName("checkNumBtn"));
        app.waitForAnswers();
        // Lets the toast that follows the code request pass before the code is typed.
        app.advance(kToastMs);
        app.typeInto(app.findByName("checkNumTF"), "123456");
        app.tap(app.findByName("loginBtn"));
        app.waitForAnswers();
        app.settle();
    }

    apptest::AppSession app;
};

// After each load.

TEST_F(ActivityPageTest, AfterEachLoadThePageHearsItsActivityFlagEscapedAndGivesItsTitle)
{
    struct Case {
        const char* hasActivity;
        const char* script;
    };
    // The flag goes inside single quotes in the script, so quotes, backslashes and newlines must
    // be escaped. The third case would otherwise close the string and call steal(). In the fourth,
    // a backslash becomes two backslashes and a newline becomes backslash-n.
    app.launch();
    for (const Case c : {Case{"1", "isActivity('1')"}, Case{"0", "isActivity('0')"},
                         Case{"', steal(document.cookie), '", "isActivity('\\', steal(document.cookie), \\'')"},
                         Case{"a\\b\n", "isActivity('a\\\\b\\n')"}}) {
        auto page =
            openPage(address("activity/spring.html"), [&](ZQActiviesVC& p) { p.setHasActivity(c.hasActivity); });

        // Exactly two scripts run after the load: the flag, then document.title, whose answer
        // becomes the screen title.
        EXPECT_EQ(scripts(), (Strings{c.script, "document.title"})) << c.hasActivity;
        EXPECT_EQ(page->title(), "春季车险节");
        // Going back between cases lets each case open a fresh page.
        app.tapBack();
        app.settle();
    }
}

TEST_F(ActivityPageTest, EveryPageThatLoadsHearsTheFlagAndTitlesTheScreen)
{
    app.launch();
    auto page = openPage(address("activity/spring.html"));

    // A link followed inside the page is a new load, which again gets both scripts and takes its
    // title from the new page.
    app.followLink(address("activity.html"));
    app.waitForAnswers();

    EXPECT_EQ(scripts(), (Strings{"isActivity('1')", "document.title"}));
    EXPECT_EQ(page->title(), "新春活动");
    EXPECT_EQ(app.pageCalls("isApp()"), core::Value("1"));
}

TEST_F(ActivityPageTest, APageOpenedFromThePaymentResultHearsNullForItsFlagAndReadsTheOrder)
{
    app.startLoggedIn();
    // The draw-right answer offers the activity link as the button tapped below.
    app.answer("safe/order/draw-right", R"({"flag":1,"msg":"","data":{"ShowActivity":"1","ActivityUrl":")" +
                                            address("activity/spring.html") + R"(","ActivityText":"领取加油卡"}})");
    auto done = std::make_shared<ZQPayDoneVC>();
    done->payOK = true;
    done->orderID = kOrderID;
    done->isOrderPay = true;
    app.open(done);
    app.waitForAnswers();

    app.tap("领取加油卡");
    app.settle();
    app.waitForAnswers();

    ASSERT_NE(dynamic_cast<ZQActiviesVC*>(app.topScreen()), nullptr);
    // The payment result opens the page without setting a flag, and the script carries '(null)' in
    // its place.
    EXPECT_EQ(scripts(), (Strings{"isActivity('(null)')", "document.title"}));
    EXPECT_EQ(app.pageCalls("getOrderID()"), core::Value(kOrderID));
}

TEST_F(ActivityPageTest, AnAddressIsEscapedOnlyWhereItMustBe)
{
    app.launch();
    // Already escaped '%E8%BD%A6' stays as it is, while the Chinese text is escaped byte by byte.
    // The space becomes %20, and a bare '%' with no two hex digits after it becomes %25.
    openPage(address("activity/spring.html?from=首页&code=%E8%BD%A6 1&off=50%"));

    EXPECT_EQ(app.webView().request().url,
              address("activity/spring.html?from=%E9%A6%96%E9%A1%B5&code=%E8%BD%A6%201&off=50%25"));
    EXPECT_EQ(app.topScreen()->title(), "春季车险节");
}

TEST_F(ActivityPageTest, AnAddressThatIsNotAWebPageIsNotLoaded)
{
    app.launch();
    // A script address, a phone address and an empty one: none is loaded in the view, and none is
    // passed on to be opened.
    for (const char* url : {"javascript:alert(1)", "tel://400-000-0000", ""}) {
        openPage(url);
        EXPECT_TRUE(app.webView().request().url.empty()) << url;
        app.tapBack();
        app.settle();
    }
    EXPECT_TRUE(ui::Application::shared().openedURLs().empty());
}

// The token and the order id.

TEST_F(ActivityPageTest, AGuestsPageReadsNoTokenAndAPageWithoutAnOrderNoOrder)
{
    app.launch();
    openPage(address("activity/spring.html"));

    // A guest's token and an absent order both read as the text 'undefined'.
    EXPECT_EQ(app.pageCalls("isToken()"), core::Value("undefined"));
    EXPECT_EQ(app.pageCalls("getOrderID()"), core::Value("undefined"));
    EXPECT_EQ(app.pageCalls("isApp()"), core::Value("1"));
}

TEST_F(ActivityPageTest, OnlyPagesOfTheMakersAndTheActivitysHostsReadTheTokenAndTheOrder)
{
    struct Case {
        std::string url;
        bool trusted;
    };
    // The activity host is a name unlike the service's, and web_hosts names the service's address
    // without a port. The service's page is therefore trusted through web_hosts alone.
    app.setSettings({{"activity_host", "http://act.example"}, {"web_hosts", "127.0.0.1"}});
    app.startLoggedIn();
    // An upper-case host, expected to match the lower-case setting.
    const std::string activityPage = "http://ACT.example/active/lottey/index.php";
    for (const Case& c :
         {Case{address("activity/spring.html"), true}, Case{elsewhere("activity/spring.html"), false}}) {
        openPage(c.url, [](ZQActiviesVC& p) { p.setOrderID(kOrderID); });

        EXPECT_EQ(app.pageCalls("isToken()"), core::Value(c.trusted ? apptest::AppSession::kToken : "undefined"))
            << c.url;
        EXPECT_EQ(app.pageCalls("getOrderID()"), core::Value(c.trusted ? kOrderID : "undefined")) << c.url;
        EXPECT_EQ(app.pageCalls("loginArea()"), core::Value(c.trusted ? apptest::AppSession::kToken : "undefined"))
            << c.url;
        app.tapBack();
        app.settle();
    }
    // isTrustedPage is checked directly. An explicit :80 matches http's default port, but https on
    // 8443 differs from the setting. A longer host ending in another domain, a backslash before
    // '@', and another scheme are all refused.
    EXPECT_TRUE(ZQActiviesVC::isTrustedPage(activityPage));
    EXPECT_TRUE(ZQActiviesVC::isTrustedPage("http://act.example:80/x"));
    EXPECT_FALSE(ZQActiviesVC::isTrustedPage("https://act.example:8443/x"));
    EXPECT_FALSE(ZQActiviesVC::isTrustedPage("http://act.example.evil.cn/x"));
    EXPECT_FALSE(ZQActiviesVC::isTrustedPage("http://evil.cn\\@act.example/x"));
    EXPECT_FALSE(ZQActiviesVC::isTrustedPage("ftp://act.example/x"));
}

TEST_F(ActivityPageTest, APageOnAnotherPortOfTheActivitysHostReadsNeitherTokenNorOrder)
{
    // A second service on the same host, another port.
    fixture::FixtureService other;
    ASSERT_TRUE(other.start());
    const std::string servicePort = std::to_string(app.service().port());
    const std::string otherPort = std::to_string(other.port());
    struct Case {
        std::string activityHost;
        std::string webHosts;
        bool onOther; // the page comes from the other port
        bool trusted;
    };
    // Trust needs scheme, host and port to match one setting. The service page is trusted under
    // its own host, but the other port is not, even with a closing '/'. An activity host naming
    // the other port trusts that port, and the service page stays trusted through web_hosts. A
    // port-less activity host means port 80, so neither service matches it. A port-less web host
    // admits every port.
    const Case cases[] = {
        {host(), "127.0.0.1:" + servicePort, false, true},
        {host(), "127.0.0.1:" + servicePort, true, false},
        {host() + "/", "127.0.0.1:" + servicePort, true, false},
        {"http://127.0.0.1:" + otherPort, "127.0.0.1:" + servicePort, true, true},
        {"http://127.0.0.1:" + otherPort, "127.0.0.1:" + servicePort, false, true},
        // No port: the scheme's default, which neither service listens on.
        {"http://127.0.0.1", "127.0.0.1:" + servicePort, true, false},
        {"http://127.0.0.1", "127.0.0.1:" + servicePort, false, true},
        // A web host without a port admits every port of its host.
        {host(), "127.0.0.1", true, true},
    };
    app.startLoggedIn();
    for (const Case& c : cases) {
        // address("") is the service base with its '/', so both branches give the base followed by
        // the path.
        const std::string url = (c.onOther ? other.baseURL() : address("")) + "activity/spring.html";
        SCOPED_TRACE(url + " with activity_host " + c.activityHost + ", web_hosts " + c.webHosts);
        app.setSettings({{"activity_host", c.activityHost}, {"web_hosts", c.webHosts}});
        openPage(url, [](ZQActiviesVC& p) { p.setOrderID(kOrderID); });
        // Confirms the view shows the page asked for, so the trust result is about that address.
        ASSERT_EQ(app.webView().shownAddress(), url);

        const std::string token = c.trusted ? apptest::AppSession::kToken : "undefined";
        EXPECT_EQ(app.pageCalls("isToken()").text(), token);
        EXPECT_EQ(app.pageCalls("getOrderID()").text(), c.trusted ? kOrderID : "undefined");
        EXPECT_EQ(app.pageCalls("loginArea()").text(), token);
        app.tapBack();
        app.settle();
    }
}

TEST_F(ActivityPageTest, APageThatLeavesForAnotherHostNoLongerReadsTheToken)
{
    app.startLoggedIn();
    openPage(address("activity/spring.html"), [](ZQActiviesVC& p) { p.setOrderID(kOrderID); });
    ASSERT_EQ(app.pageCalls("isToken()"), core::Value(apptest::AppSession::kToken));

    // Trust follows the page now shown, not the one first opened: after the link to 'localhost',
    // the same screen loses both token and order.
    app.followLink(elsewhere("activity.html"));
    app.waitForAnswers();

    EXPECT_EQ(app.pageCalls("isToken()"), core::Value("undefined"));
    EXPECT_EQ(app.pageCalls("getOrderID()"), core::Value("undefined"));
}

TEST_F(ActivityPageTest, AMakersAddressThatRedirectsToAnotherHostGivesThatPageNeitherTokenNorOrder)
{
    app.startLoggedIn();
    // The maker's address answers with a redirect to another host. Trust is judged on where the
    // view ended, as request().url shows.
    app.answerRaw("go/spring.html", fixture::Response::redirect(elsewhere("activity/spring.html")));
    openPage(address("go/spring.html"), [](ZQActiviesVC& p) { p.setOrderID(kOrderID); });

    EXPECT_EQ(app.webView().request().url, elsewhere("activity/spring.html"));
    EXPECT_EQ(app.pageCalls("isToken()"), core::Value("undefined"));
    EXPECT_EQ(app.pageCalls("getOrderID()"), core::Value("undefined"));
    EXPECT_EQ(app.pageCalls("loginArea()"), core::Value("undefined"));
}

TEST_F(ActivityPageTest, APageOfAnotherHostReadsNoTokenWhileTheMakersPageItMovedToLoads)
{
    app.startLoggedIn();
    openPage(elsewhere("activity/spring.html"), [](ZQActiviesVC& p) { p.setOrderID(kOrderID); });
    // The maker's page answers after 500 ms, so the view is still loading it while the other
    // host's page is shown.
    app.answerRaw("activity.html", fixture::Response{200, "text/html", "<title>新春活动</title>", 500});

    app.followLink(address("activity.html"));
    ASSERT_TRUE(app.webView().isLoading());

    // During the load the page on screen is still the other host's, so nothing is given until the
    // load ends.
    EXPECT_EQ(app.pageCalls("isToken()"), core::Value("undefined"));
    EXPECT_EQ(app.pageCalls("getOrderID()"), core::Value("undefined"));
    app.waitForAnswers();
    EXPECT_EQ(app.pageCalls("isToken()"), core::Value(apptest::AppSession::kToken));
}

TEST_F(ActivityPageTest, AScriptErrorOfThePageGoesToTheLogOnly)
{
    app.launch();
    openPage(address("activity/spring.html"));

    // lottery is undefined in the page. The call gives unset, and the error goes to the log with
    // the page's address, not to an alert or a toast.
    EXPECT_TRUE(app.pageCalls("lottery()").isUnset());

    EXPECT_TRUE(app.logContains(address("activity/spring.html") + ":ReferenceError: Can't find variable: lottery"));
    EXPECT_EQ(app.alert(), nullptr);
    EXPECT_TRUE(app.toastTexts().empty());
}

// Login and reload.

TEST_F(ActivityPageTest, AGuestLogsInFromThePageWhichReloadsAboutASecondLater)
{
    app.launch();
    openPage(address("activity/spring.html"));
    ASSERT_EQ(loads(), 1u);

    auto& shown = app.webView();
    // A guest's loginArea() gives nothing back and presents the login screen.
    EXPECT_TRUE(app.pageCalls("loginArea()").isUnset());
    app.settle();
    ASSERT_NE(dynamic_cast<ZQLoginVC*>(app.topScreen()), nullptr);
    // A second call while the login shows presents nothing more.
    (void)uitest::runOnPage(shown, "loginArea()");
    app.settle();
    // The chain grows by one, for the single login, despite the second call.
    EXPECT_EQ(app.presentedChain().size(), 2u);

    logInOnTheLoginScreen();
    ASSERT_NE(dynamic_cast<ZQActiviesVC*>(app.topScreen()), nullptr);
    // After login, the reload waits. At 500 ms it has not come; by 1100 ms it has, so it falls
    // between those times.
    app.advance(500);
    app.waitForAnswers();
    EXPECT_EQ(loads(), 1u) << "not yet";

    app.advance(600);
    app.waitForAnswers();

    EXPECT_EQ(loads(), 2u);
    // The reload runs both after-load scripts again.
    EXPECT_EQ(scripts(), (Strings{"isActivity('1')", "document.title"}));
    EXPECT_EQ(app.pageCalls("isToken()"), core::Value(apptest::AppSession::kToken));
    EXPECT_EQ(app.pageCalls("loginArea()"), core::Value(apptest::AppSession::kToken));
    EXPECT_EQ(app.presentedChain().size(), 1u) << "a member gets no login";
}

TEST_F(ActivityPageTest, ThePageReloadsOnlyWhileItIsOnScreen)
{
    app.startLoggedIn();
    auto page = openPage(address("activity/spring.html"));
    // activityVcReload is the notification that asks the page to reload.
    auto& center = core::NotificationCenter::defaultCenter();

    app.pageCalls("orderPay()");
    app.settle();
    app.waitForAnswers();
    ASSERT_NE(dynamic_cast<ZQOrderListVC*>(app.topScreen()), nullptr);
    center.post("activityVcReload");
    app.waitForAnswers();
    // With the order list pushed over it, the page takes no reload from the notification.
    EXPECT_EQ(loads(), 1u) << "covered by the order list";

    app.tapBack();
    app.settle();
    app.waitForAnswers();
    center.post("activityVcReload");
    app.waitForAnswers();
    EXPECT_EQ(loads(), 2u);

    app.tapBack();
    app.settle();
    // Once the page object is destroyed, the notification reaches no page and no request is made.
    std::weak_ptr<ZQActiviesVC> gone = page;
    page.reset();
    ASSERT_TRUE(gone.expired());
    center.post("activityVcReload");
    app.waitForAnswers();
    EXPECT_EQ(loads(), 2u);
}

// Opening the app's screens.

TEST_F(ActivityPageTest, ThePageOpensTheActivityQuickQuoteForItsInsurerOrForAll)
{
    struct Case {
        const char* call;
        const char* insurer;
    };
    app.startLoggedIn();
    openPage(address("activity/spring.html"));
    // A number, a quoted string and no argument: the insurer id is kept as text and is empty when
    // none is given.
    for (const Case c :
         {Case{"insruanceDetail(5)", "5"}, Case{"insruanceDetail('12')", "12"}, Case{"insruanceDetail()", ""}}) {
        app.pageCalls(c.call);
        app.settle();
        app.waitForAnswers();

        auto* quote = dynamic_cast<ZQActivityFastVC*>(app.topScreen());
        ASSERT_NE(quote, nullptr) << c.call;
        EXPECT_EQ(quote->insuranceCompanyID(), c.insurer) << c.call;
        app.tapBack();
        app.settle();
        app.waitForAnswers();
    }
}

TEST_F(ActivityPageTest, ThePageShowsAProductInTheOpenersCityOrHangzhou)
{
    struct Case {
        const char* station;
        const char* city;
        const char* shownStation;
        const char* shownCity;
    };
    app.startLoggedIn();
    // With no station or city from the opener, the product opens with station '1' and city 杭州;
    // given ones pass through unchanged.
    for (const Case c : {Case{"", "", "1", "杭州"}, Case{"13", "上海", "13", "上海"}}) {
        openPage(address("activity/spring.html"), [&](ZQActiviesVC& p) {
            p.setCityStaionID(c.station);
            p.setCityName(c.city);
        });

        app.pageCalls("showShopGood(12)");
        app.settle();
        app.waitForAnswers();

        auto* detail = dynamic_cast<ZQBuyServiceDetailVC*>(app.topScreen());
        ASSERT_NE(detail, nullptr) << c.station;
        EXPECT_EQ(detail->ProductID, core::Value("12"));
        EXPECT_EQ(detail->cityStaionID, core::Value(c.shownStation));
        EXPECT_EQ(detail->cityName, core::Value(c.shownCity));
        app.tapBack();
        app.settle();
        // Two backs, one from the product and one from the activity page, so the next case opens
        // from the start.
        app.tapBack();
        app.settle();
    }
}

TEST_F(ActivityPageTest, AProductWithoutItsIdOpensNothing)
{
    app.launch();
    auto page = openPage(address("activity/spring.html"));
    // With no id, an empty one or null, the page stays on top.
    for (const char* call : {"showShopGood()", "showShopGood('')", "showShopGood(null)"}) {
        app.pageCalls(call);
        app.settle();
        EXPECT_EQ(app.topScreen(), page.get()) << call;
    }
}

TEST_F(ActivityPageTest, ThePageOpensTheOrdersAndClosesItself)
{
    app.startLoggedIn();
    openPage(address("activity/spring.html"));

    app.pageCalls("orderPay()");
    app.settle();
    app.waitForAnswers();
    EXPECT_EQ(app.stack().back(), "ZQOrderListVC");
    // The order list is pushed with the bottom bar kept, unlike the activity page.
    EXPECT_TRUE(app.topScreen()->hidesBottomBarWhenPushed == false);
    app.tapBack();
    app.settle();

    app.pageCalls("closeWin()");
    app.settle();

    // closeWin() pops the activity page, leaving only the first navigation screen.
    EXPECT_EQ(app.stack(), (Strings{"ZQNav0ViewController"}));
}

TEST_F(ActivityPageTest, TheServiceCallIsAskedFirst)
{
    app.launch();
    openPage(address("activity/spring.html"));

    app.pageCalls("callPhone()");
    ASSERT_NE(app.alert(), nullptr);
    EXPECT_EQ(app.alert()->title(), "提示");
    EXPECT_EQ(app.alert()->message(), "是否拨打400-000-0000");
    app.tapAlertButton("取消");
    // Cancel opens nothing; confirm opens the tel address exactly once.
    EXPECT_TRUE(ui::Application::shared().openedURLs().empty());

    app.pageCalls("callPhone()");
    app.tapAlertButton("确定");
    EXPECT_EQ(ui::Application::shared().openedURLs(), Strings{"tel://400-000-0000"});
}

TEST_F(ActivityPageTest, ThePagesFunctionsDoNothingOnceTheScreenIsGone)
{
    app.startLoggedIn();
    auto page = openPage(address("activity/spring.html"), [](ZQActiviesVC& p) { p.setOrderID(kOrderID); });
    // A shared hold on the view keeps it alive after its screen goes, so its functions can still
    // be called.
    auto shown = std::static_pointer_cast<web::WebView>(app.webView().sharedSelf());
    app.tapBack();
    app.settle();
    std::weak_ptr<ZQActiviesVC> gone = page;
    page.reset();
    ASSERT_TRUE(gone.expired());

    // Each function is called with a '{}' argument on the orphaned view. All give unset, and none
    // changes the screens or shows an alert.
    for (const char* name : {"getOrderID", "isToken", "loginArea", "shareFunc", "closeWin", "orderPay"}) {
        EXPECT_TRUE(uitest::runOnPage(*shown, name + std::string("('{}')")).isUnset()) << name;
    }
    app.settle();
    EXPECT_EQ(app.stack(), (Strings{"ZQNav0ViewController"}));
    EXPECT_EQ(app.alert(), nullptr);
}

// Sharing.

struct ShareCase {
    const char* name;
    const char* page;     // path on the activity host
    const char* argument; // the page's argument to shareFunc
    const char* title;
    const char* content;
    const char* picture; // a path on the activity host, a whole address, or "" for none
    const char* link;    // the same
    // The expected activity id as text, empty when the page gives none.
    const char* activityID;
};

class ActivityShareDataTest : public ActivityPageTest, public testing::WithParamInterface<ShareCase> {};

TEST_P(ActivityShareDataTest, ThePagesShareDataWithTheDefaultsOfItsPage)
{
    const ShareCase& c = GetParam();
    // The case's page path without its leading '/' is answered with a plain titled page, so any
    // activity path loads.
    app.answerRaw(std::string(c.page).substr(1), fixture::Response{200, "text/html", "<title>活动</title>", 0});
    app.launch();
    auto page = openPage(host() + c.page);

    app.pageCalls(std::string("shareFunc(") + c.argument + ")");
    app.settle();

    EXPECT_TRUE(page->sharePanel().isShown());
    EXPECT_EQ(page->shareTitle(), c.title);
    EXPECT_EQ(page->shareContentString(), c.content);
    EXPECT_EQ(page->imageUrlString(), onActivityHost(c.picture));
    EXPECT_EQ(page->shareUrlString(), onActivityHost(c.link));
    EXPECT_EQ(page->activityID(), c.activityID);
}

// Anything other than a JSON object in a string counts as no data, such as plain text, a list or a
// bare number. Each key missing, empty or null falls back to the page's defaults. The lottery
// pages have their own default picture and link, and other pages have none. A numeric ActivityID
// of 7 is kept as the text '7'.
INSTANTIATE_TEST_SUITE_P(
    ShareFunc, ActivityShareDataTest,
    testing::Values(
        ShareCase{"EmptyJsonOnAnotherPage", "/active/spring.html", "'{}'", kDefaultTitle, kDefaultContent, "", "", ""},
        ShareCase{"NotJson", "/active/spring.html", "'分享'", kDefaultTitle, kDefaultContent, "", "", ""},
        ShareCase{"NotAnObject", "/active/spring.html", "'[1,2]'", kDefaultTitle, kDefaultContent, "", "", ""},
        ShareCase{"ANumber", "/active/spring.html", "12", kDefaultTitle, kDefaultContent, "", "", ""},
        ShareCase{"PreLotteryPage", "/active/prelottey/index.php", "'{}'", kDefaultTitle, kDefaultContent,
                  "/active/prelottey/images/fwy_img.jpg", "/active/prelottey/preshare.html", ""},
        ShareCase{"LotteryPage", "/active/lottey/index.php", "'{\"title\":\"\",\"content\":null}'", kDefaultTitle,
                  kDefaultContent, "/active/prelottey/images/fwy_img.jpg", "/active/20151212/index.html", ""},
        ShareCase{
            "LotteryPageWithItsOwn", "/active/lottey/index.php",
            R"('{"title":"抽奖","content":"赢油卡","imgurl":"http://p.cn/a.png","url":"http://p.cn/s","ActivityID":7}')",
            "抽奖", "赢油卡", "http://p.cn/a.png", "http://p.cn/s", "7"},
        ShareCase{"AllOfItOnAnotherPage", "/active/spring.html",
                  R"('{"title":"春","content":"送","url":"http://p.cn/s","ActivityID":"9"}')", "春", "送", "",
                  "http://p.cn/s", "9"}),
    [](const testing::TestParamInfo<ShareCase>& info) { return std::string(info.param.name); });

TEST_F(ActivityPageTest, ShareDataLastsUntilTheNextShareWhichForgetsWhatItLeavesOut)
{
    app.launch();
    auto page = openPage(address("activity/spring.html"));
    app.pageCalls(R"(shareFunc('{"title":"春","imgurl":"http://p.cn/a.png","url":"http://p.cn/s","ActivityID":"9"}'))");
    app.settle();
    EXPECT_EQ(page->imageUrlString(), "http://p.cn/a.png");
    // Closing the panel by tapping outside it keeps the share data until the next share.
    app.tapBackground();
    app.settle();
    EXPECT_FALSE(page->sharePanel().isShown());
    EXPECT_EQ(page->activityID(), "9");

    // This share gives only content. Title goes back to the default, and picture, link and id go
    // back to empty rather than the first share's values.
    app.pageCalls(R"(shareFunc('{"content":"送"}'))");
    app.settle();

    EXPECT_EQ(page->shareTitle(), kDefaultTitle);
    EXPECT_EQ(page->shareContentString(), "送");
    EXPECT_EQ(page->imageUrlString(), "");
    EXPECT_EQ(page->shareUrlString(), "");
    EXPECT_EQ(page->activityID(), "");
}

TEST_F(ActivityPageTest, ShareFuncWithoutItsArgumentOpensNoPanel)
{
    app.launch();
    auto page = openPage(address("activity/spring.html"));

    app.pageCalls("shareFunc()");
    app.settle();

    EXPECT_FALSE(page->sharePanel().isShown());
    // The panel's view is still below the page's bounds, so it never slid in.
    EXPECT_GT(page->sharePanel().shareView()->frame().y(), page->view()->bounds().height()) << "still below the screen";
}

TEST_F(ActivityPageTest, EachShareIsReportedFirstThenSentWithThePagesData)
{
    app.startLoggedIn();
    auto page = openPage(address("activity/spring.html"));
    const std::string picture = host() + "/active/prelottey/images/fwy_img.jpg";
    app.pageCalls(R"(shareFunc('{"title":"春","content":"送","url":"http://p.cn/s","ActivityID":"9"}'))");
    app.settle();
    EXPECT_EQ(page->sharePanel().shareView()->frame().height(), 140);

    // The report answers late enough to see it under way.
    app.answerRaw(kReport, fixture::Response{200, "application/json", R"({"flag":1,"msg":"","data":{}})", 500});
    app.tap("微信好友");
    // A loading spinner shows while the report is under way; the share itself waits for the
    // report's answer.
    EXPECT_EQ(app.spinnerTexts(), Strings{"加载中..."});
    app.waitForAnswers();
    app.settle();

    const auto reports = app.requestsTo(kReport);
    ASSERT_EQ(reports.size(), 1u);
    // The report carries the member's token and the page's activity id.
    EXPECT_EQ(reports[0].field("Token"), apptest::AppSession::kToken);
    EXPECT_EQ(reports[0].field("ActivityID"), "9");
    EXPECT_TRUE(app.spinnerTexts().empty());
    const auto* chat = sdk::WeChatClient::shared()->calls().last("sendMedia");
    ASSERT_NE(chat, nullptr);
    // The chat share gets the title, then the content followed by ',详见' and the link, then picture
    // bytes, then the link. The last argument is 0 here; the next share, to 朋友圈, passes 1 in that
    // place.
    EXPECT_EQ(chat->args[0], core::Value("春"));
    EXPECT_EQ(chat->args[1], core::Value("送,详见http://p.cn/s"));
    EXPECT_FALSE(chat->args[2].data().empty()) << "the default activity picture";
    EXPECT_EQ(chat->args[3], core::Value("http://p.cn/s"));
    EXPECT_EQ(chat->args[4], core::Value(0));
    EXPECT_FALSE(page->sharePanel().isShown());

    app.pageCalls(R"(shareFunc('{"title":"春","content":"送","url":"http://p.cn/s","ActivityID":"9"}'))");
    app.settle();
    app.tap("朋友圈");
    app.waitForAnswers();
    EXPECT_EQ(sdk::WeChatClient::shared()->calls().last("sendMedia")->args[4], core::Value(1));

    app.pageCalls(R"(shareFunc('{"title":"春","content":"送","url":"http://p.cn/s","ActivityID":"9"}'))");
    app.settle();
    app.tap("新浪微博");
    app.waitForAnswers();
    const auto* weibo = sdk::WeiboClient::shared()->calls().last("sendShare");
    ASSERT_NE(weibo, nullptr);
    EXPECT_EQ(weibo->args[0], core::Value("送,详见http://p.cn/s"));
    EXPECT_TRUE(weibo->args[1].data().empty()) << "the page gave no picture";

    app.pageCalls(R"(shareFunc('{"title":"春","content":"送","url":"http://p.cn/s","ActivityID":"9"}'))");
    app.settle();
    app.tap("QQ空间");
    app.waitForAnswers();
    app.settle();
    const auto* qzone = sdk::QQClient::shared()->calls().last("sendNewsToQZone");
    ASSERT_NE(qzone, nullptr);
    EXPECT_EQ(qzone->args[0], core::Value("http://p.cn/s"));
    EXPECT_EQ(qzone->args[1], core::Value("春"));
    EXPECT_EQ(qzone->args[2], core::Value("送,详见http://p.cn/s"));
    // This share takes the picture as an address, the activity host's default picture, where the
    // chat share took bytes.
    EXPECT_EQ(qzone->args[3], core::Value(picture));

    // One report per share, four in all.
    EXPECT_EQ(app.requestsTo(kReport).size(), 4u);
    EXPECT_TRUE(app.toastTexts().empty());
}

TEST_F(ActivityPageTest, AFailedReportShowsItsToastAndTheShareStillGoes)
{
    struct Case {
        fixture::Response answer;
        const char* toast;
    };
    app.startLoggedIn();
    openPage(address("activity/spring.html"));
    // A refusal from the service shows the service's msg, and a failed request shows a generic
    // text. In both cases the share is still sent exactly once.
    for (const Case& c :
         {Case{{200, "application/json", R"({"flag":0,"msg":"活动已结束","data":{}})", 0}, "活动已结束"},
          Case{{500, "text/plain", "down", 0}, "请求失败..."}}) {
        app.answerRaw(kReport, c.answer);
        const auto before = sdk::WeChatClient::shared()->calls().count("sendMedia");
        app.pageCalls("shareFunc('{}')");
        app.settle();

        app.tap("微信好友");
        app.waitForAnswers();
        app.settle();

        EXPECT_EQ(app.toastTexts(), Strings{c.toast});
        EXPECT_EQ(sdk::WeChatClient::shared()->calls().count("sendMedia"), before + 1) << c.toast;
        // Lets the toast pass so the next case's toast list starts empty.
        app.advance(kToastMs);
    }
}

} // namespace
