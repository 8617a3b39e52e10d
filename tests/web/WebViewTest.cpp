/*
 * Drives a web::WebView placed on a loopback stage whose service answers pages, with a recording
 * WebPage as its delegate. Every navigation, whether from loadRequest, followLink, a pressed
 * control, a redirect or a page's script, first reaches the delegate's decision and then, if
 * loaded, produces "start" and one "finish" or "fail". Loads run on the application's run loop, so
 * a test acts, then waits with waitForLoad or advances the loop before reading what the page
 * heard. Tests clear the page's records before the step they check, and several table-driven tests
 * depend on the order of their rows, because the view keeps the last page shown.
 */
#include "platform/web/WebView.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/ui/Application.h"
#include "platform/web/PageProcess.h"
#include "tests/service/Response.h"
#include "tests/support/FailingJobs.h"
#include "tests/support/PageAnswers.h"
#include "tests/ui_lists/LoopbackStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// What the in-app web page does with its web view: it keeps "tq:" links for itself (or lets
// them go ahead, as the in-app page does), turns the spinner on and off, and writes down what it
// heard, in order.
class WebPage : public web::WebViewDelegate {
public:
    std::vector<std::string> heard;
    // Every "tq:" address refused while keepsTqLinks is set, in the order asked.
    std::vector<std::string> commands;
    bool keepsTqLinks = true;
    // Empty refuses no host.
    std::string refusedHost; // navigations to this host are refused
    // The navigation type of each decision, kept beside heard so form tests can check that a press
    // was asked as a submission.
    std::vector<web::NavigationType> types;

    bool shouldStartLoadWithRequest(web::WebView&, const web::UrlRequest& request, web::NavigationType type) override
    {
        heard.push_back("decide " + request.url);
        types.push_back(type);
        // rfind with position 0 only matches at the start, so this is a prefix test:
        // "page.html?next=tq:order" is not a command.
        if (keepsTqLinks && request.url.rfind("tq:", 0) == 0) {
            commands.push_back(request.url);
            return false;
        }
        // Refused navigations return false, which the redirect and link tests expect to end in a
        // cancelled load or in nothing at all.
        return refusedHost.empty() || request.parsedUrl().host != refusedHost;
    }
    void webViewDidStartLoad(web::WebView&) override { heard.push_back("start"); }
    void webViewDidFinishLoad(web::WebView& view) override { heard.push_back("finish " + view.documentTitle()); }
    void didFailLoadWithError(web::WebView&, const net::Error& error) override
    {
        heard.push_back("fail " + std::to_string(error.code));
    }
};

// Gives each test a fresh web view at y 64, 375 by 603 points, with the recording page set as its
// delegate.
class WebViewTest : public liststest::LoopbackStage {
protected:
    void SetUp() override
    {
        LoopbackStage::SetUp();
        webView = place(std::make_shared<web::WebView>(ui::Rect{0, 64, 375, 603}));
        webView->setDelegate(page);
    }

    void waitForLoad()
    {
        // A fatal assertion in a helper returns only from the helper; the test is marked failed
        // but its body goes on.
        ASSERT_TRUE(app.runUntil([&] { return !webView->isLoading(); }));
    }

    std::shared_ptr<WebPage> page = std::make_shared<WebPage>();
    std::shared_ptr<web::WebView> webView;
};

TEST_F(WebViewTest, LoadsAPageOverHttpAndKnowsItsTitle)
{
    // loading turns on at once, before the loop runs, so isLoading is true straight after the
    // call.
    webView->loadRequest({url("agreement.html")});
    EXPECT_TRUE(webView->isLoading());
    waitForLoad();
    EXPECT_EQ(page->heard, (std::vector<std::string>{"decide " + url("agreement.html"), "start", "finish 用户协议"}));
    EXPECT_EQ(webView->documentTitle(), "用户协议");
    // The stage's description names the view by its document title once the page has come.
    EXPECT_NE(app.describe().find("WebView \"用户协议\""), std::string::npos) << app.describe();
}

TEST_F(WebViewTest, TqLinksReachTheDecisionExactlyAsWrittenAndLoadNothing)
{
    // A string page with the service's root as base, so a later fetch would show in requestCount.
    webView->loadHTMLString("<title>活动</title>", url(""));
    waitForLoad();
    const auto requestsBefore = service.requestCount();
    page->heard.clear();

    const char* links[] = {"tq:order", "tq://order", "tq:product-detail?id=3", "tq://pay-success"};
    for (const char* link : links) {
        webView->followLink(link);
    }
    // Advancing the loop by zero lets the queued link decisions run; each link is one "decide"
    // with no "start", hence four entries.
    app.advance(0);
    EXPECT_EQ(page->commands, (std::vector<std::string>(std::begin(links), std::end(links))));
    EXPECT_EQ(page->heard.size(), 4u);
    EXPECT_EQ(webView->documentTitle(), "活动");
    EXPECT_EQ(service.requestCount(), requestsBefore);
}

TEST_F(WebViewTest, ThePageFollowsItsRedirectsAskingForEachAddress)
{
    const std::string member = url("web/member.html");
    std::string elsewhere = member;
    elsewhere.replace(elsewhere.find("127.0.0.1"), 9, "localhost");
    service.answerRaw("hop/first.html", fixture::Response::redirect("second.html", 301));
    // Each redirect target is read against the address that redirected: "second.html" from
    // hop/first.html gives hop/second.html, and "../web/member.html" from hop/second.html gives
    // web/member.html.
    service.answerRaw("hop/second.html", fixture::Response::redirect("../web/member.html", 307));
    service.answerRaw("away.html", fixture::Response::redirect(elsewhere));
    service.answerRaw("loop.html", fixture::Response::redirect("loop.html"));
    service.answerRaw("app.html", fixture::Response::redirect("tq:pay-success"));
    // A 302 with a body and no target is no redirect: the load finishes with that body.
    service.answerRaw("nowhere.html", fixture::Response{302, "text/html", "<title>留在原地</title>", 0});

    struct Case {
        std::string address;
        std::string refusedHost;
        std::vector<std::string> decided; // after the first address
        std::string outcome;              // "finish <title>" or "fail <code>"
        std::string shown;                // the page's address at the end
    };
    const Case cases[] = {
        {url("hop/first.html"), "", {url("hop/second.html"), member}, "finish 会员中心", member},
        // The page is the other host's: what reads the address trusts it no more.
        {url("away.html"), "", {elsewhere}, "finish 会员中心", elsewhere},
        // A refused redirect stops the load; the page shown stays, at its own address.
        {url("away.html"), "localhost", {elsewhere}, "fail " + std::to_string(net::code::kCancelled), elsewhere},
        {url("loop.html"), "", std::vector<std::string>(web::WebView::kMaxRedirects, url("loop.html")),
         "fail " + std::to_string(net::code::kTooManyRedirects), elsewhere},
        // Only web pages: a redirect into the app's commands is no page.
        {url("app.html"), "", {}, "fail " + std::to_string(net::code::kUnsupportedUrl), elsewhere},
        {url("nowhere.html"), "", {}, "finish 留在原地", url("nowhere.html")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address + " refusing " + c.refusedHost);
        page->heard.clear();
        page->refusedHost = c.refusedHost;
        webView->loadRequest({c.address});
        waitForLoad();
        // The expected record is the first decision, the start, one decision per redirect, then
        // the outcome.
        std::vector<std::string> expected{"decide " + c.address, "start"};
        for (const auto& address : c.decided) {
            expected.push_back("decide " + address);
        }
        expected.push_back(c.outcome);
        EXPECT_EQ(page->heard, expected);
        EXPECT_EQ(webView->request().url, c.shown);
    }
}

TEST_F(WebViewTest, ALinkIsReadAgainstThePageBeforeTheDelegateSeesIt)
{
    // Each row reloads member.html so every link is read against the same address,
    // web/member.html.
    webView->loadRequest({url("web/member.html")});
    waitForLoad();
    const std::string base = url("");
    struct Case {
        const char* link;
        std::string decided;
        std::string outcome;
    };
    const Case cases[] = {
        {"links.html", base + "web/links.html", "finish 驾伴服务"},
        {"../agreement.html?x=1#top", base + "agreement.html?x=1#top", "finish 用户协议"},
        {"/activity.html", base + "activity.html", "finish 新春活动"},
        {"page.html?next=tq:order", base + "web/page.html?next=tq:order", "finish "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        webView->loadRequest({url("web/member.html")});
        waitForLoad();
        page->heard.clear();
        page->commands.clear();
        webView->followLink(c.link);
        waitForLoad();
        EXPECT_EQ(page->heard, (std::vector<std::string>{"decide " + c.decided, "start", c.outcome}));
        EXPECT_EQ(webView->request().url, c.decided);
        // No link here begins with "tq:", so nothing may reach commands even when one carries it
        // in its query.
        EXPECT_TRUE(page->commands.empty());
    }
}

TEST_F(WebViewTest, ALinkToAPlaceInThePageShownIsAskedButLoadsNothing)
{
    const std::string member = url("web/member.html");
    webView->loadRequest({member});
    waitForLoad();
    (void)uitest::evaluateInPage(*webView, "window.stays = 'yes'");
    page->heard.clear();

    // A fragment-only link is decided and moves location at once, with no "start" or "finish".
    webView->followLink("#rules");
    EXPECT_EQ(uitest::evaluateInPage(*webView, "location.href"), member + "#rules");
    // Resolving "member.html#top" gives the shown page's address with a new fragment, so it too
    // stays in the page: both decisions are heard, the marker survives, and nothing is loading.
    webView->followLink("member.html#top");
    core::RunLoop::main().runUntilIdle();
    EXPECT_EQ(page->heard, (std::vector<std::string>{"decide " + member + "#rules", "decide " + member + "#top"}));
    EXPECT_EQ(webView->request().url, member + "#top");
    EXPECT_EQ(uitest::evaluateInPage(*webView, "String(location) + ' ' + document.location.href"),
              member + "#top " + member + "#top");
    EXPECT_FALSE(webView->isLoading());
    EXPECT_EQ(uitest::evaluateInPage(*webView, "window.stays"), "yes");

    // The page itself, or another page's place, loads.
    page->heard.clear();
    // Without a fragment the same page loads again, and a fragment on another page does not keep
    // the current one.
    webView->followLink("member.html");
    waitForLoad();
    webView->followLink("links.html#top");
    waitForLoad();
    EXPECT_EQ(page->heard,
              (std::vector<std::string>{"decide " + member, "start", "finish 会员中心",
                                        "decide " + url("web/links.html#top"), "start", "finish 驾伴服务"}));
}

TEST_F(WebViewTest, ASubmitButtonSendsItsFormToItsActionReadAgainstThePage)
{
    const std::string base = url("");
    struct Case {
        const char* page;
        std::string decided;
    };
    const Case cases[] = {
        // The fields as the query in place of the action's own; the fragment stays.
        {R"(<form action="../agreement.html?old=1#top"><input name="q" value="洗车 服务">
            <input type="hidden" name="city" value="3"><input name="off" value="x" disabled><button>搜索</button></form>)",
         base + "agreement.html?q=%E6%B4%97%E8%BD%A6%20%E6%9C%8D%E5%8A%A1&city=3#top"},
        // No action: the page's own address. Boxes only when checked, the
        // chosen option, the text area's text, the pressed button's name.
        {R"(<form><input type="checkbox" name="a" checked><input type="checkbox" name="b" value="x">
            <select name="s"><option value="1">一</option><optgroup><option selected>二</option></optgroup></select>
            <textarea name="t">备注</textarea><input type="file" name="f"><input type="submit" name="go" value="提交"></form>)",
         base + "web/a.html?a=on&s=%E4%BA%8C&t=%E5%A4%87%E6%B3%A8&go=%E6%8F%90%E4%BA%A4"},
        // An address no page comes from reaches the screen, posted or not.
        {R"(<form action="tq:order"><button>我的订单</button></form>)", "tq:order"},
        {R"(<form method="POST" action="tq:order"><button type="submit">我的订单</button></form>)", "tq:order"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        webView->loadHTMLString(c.page, url("web/a.html"));
        waitForLoad();
        page->heard.clear();
        page->types.clear();
        // Fields are not controls; only the form's one button is, so index 0 presses it.
        ASSERT_EQ(webView->document().controls().size(), 1u);
        const auto pressed = uitest::pressOnPage(*webView, 0);
        waitForLoad();

        EXPECT_EQ(pressed.address, c.decided);
        ASSERT_FALSE(page->heard.empty());
        EXPECT_EQ(page->heard.front(), "decide " + c.decided);
        // The decision for a press is typed FormSubmitted, for GET and POST alike.
        EXPECT_EQ(page->types, (std::vector<web::NavigationType>{web::NavigationType::FormSubmitted}));
    }
    // commands is not cleared between rows, so the two "tq:" rows leave two entries.
    EXPECT_EQ(page->commands, (std::vector<std::string>{"tq:order", "tq:order"}));
}

TEST_F(WebViewTest, PagesOfAnyShapeLoadAndTheirLastControlCanBePressed)
{
    const std::string address = url("web/a.html");
    std::string links;
    // Ten thousand links with fragment targets, to show a large page loads and its last control is
    // still reachable.
    for (int i = 0; i < 10000; ++i) {
        links += "<a href=\"#l" + std::to_string(i) + "\">" + std::to_string(i) + "</a> ";
    }
    struct Case {
        const char* name;
        std::string html;
        std::size_t controls;
        std::string shown;   // text of the page that draws its last control
        std::string pressed; // where pressing the last control goes ("" for nowhere)
    };
    // Empty buttons are controls that go nowhere, so their press has an empty address.
    const Case cases[] = {
        {"three empty buttons", "<button></button><button></button><button onclick=\"pressed = 1\"></button>", 3, "",
         ""},
        {"three icon-only links",
         R"(<a href="#a"><img src="img/wx.png"></a><a href="#b"><img src="/qq.png?v=2"></a>)"
         R"(<a href="#c"><img src="data:,"><img src="weibo.png"></a>)",
         3, "[image]", address + "#c"},
        {"a form only", R"(<form action="go.html"><input name="q" value="1"><input type="submit"></form>)", 1, "",
         url("web/go.html?q=1")},
        {"scripts only", "<script>document.title = '脚本'</script><script>var pressed = 0</script>", 0, "", ""},
        {"an empty body", "<body></body>", 0, "", ""},
        {"10,000 links", links, 10000, "9999", address + "#l9999"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        webView->loadHTMLString(c.html, address);
        waitForLoad();
        // No row may fail its load or end its script context, even the script-only and empty ones.
        ASSERT_FALSE(webView->loadError()) << webView->loadError()->message;
        EXPECT_FALSE(webView->scriptContext().hasEnded()) << webView->scriptContext().endReason();
        ASSERT_EQ(webView->document().controls().size(), c.controls);
        if (c.controls == 0) {
            continue;
        }
        // For the link table, last is 9999, whose text is "9999" and whose press goes to "#l9999".
        const std::size_t last = c.controls - 1;
        const auto& blocks = webView->document().blocks();
        // The last control counts as drawn when some span tied to its index contains the expected
        // text.
        const bool drawn = std::any_of(blocks.begin(), blocks.end(), [&](const web::TextBlock& block) {
            return std::any_of(block.spans.begin(), block.spans.end(), [&](const web::TextSpan& span) {
                return span.control == static_cast<int>(last) && span.text.find(c.shown) != std::string::npos;
            });
        });
        // An empty expected text skips the drawing check, as for empty buttons and the form.
        EXPECT_TRUE(c.shown.empty() || drawn) << webView->document().text();
        const auto outcome = uitest::pressOnPage(*webView, last);
        waitForLoad();
        EXPECT_TRUE(outcome.pressed);
        EXPECT_EQ(outcome.address, c.pressed);
    }
    // The pictures of links without words, by the names of their files.
    webView->loadHTMLString(cases[1].html, address);
    waitForLoad();
    // A picture link is drawn with its file name, stripped of directories and query ("/qq.png?v=2"
    // gives "qq.png"); the third link, whose first picture is a data address with no file name, is
    // a bare "[image]".
    EXPECT_EQ(webView->document().text(), "[image wx.png] [image qq.png] [image]");
}

TEST_F(WebViewTest, AFormIsNotSentWhenItsButtonSaysNoAndAPostToAWebAddressFailsAfterTheDelegate)
{
    webView->loadHTMLString(R"(<title>表单</title><form action="agreement.html"><input name="q" value="1">
        <button onclick="window.asked = true; return false">不发</button>
        <button type="button">只是按钮</button><button type="reset">重填</button></form>
        <form method="post" action="agreement.html"><button>发出</button></form>)",
                            url("web/a.html"));
    waitForLoad();
    page->heard.clear();
    ASSERT_EQ(webView->document().controls().size(), 4u);

    // A click handler that returns false stops the submission but still runs.
    const auto refused = uitest::pressOnPage(*webView, 0);
    EXPECT_TRUE(refused.stopped);
    EXPECT_EQ(uitest::evaluateInPage(*webView, "window.asked"), "true");
    // A type="button" button and a reset button go nowhere, and none of the three presses reaches
    // the delegate.
    EXPECT_TRUE(uitest::pressOnPage(*webView, 1).address.empty());
    EXPECT_TRUE(uitest::pressOnPage(*webView, 2).address.empty());
    core::RunLoop::main().runUntilIdle();
    EXPECT_TRUE(page->heard.empty());

    // The POST is decided, then fails as unsupported with no "start"; the shown page and its title
    // stay.
    EXPECT_EQ(uitest::pressOnPage(*webView, 3).address, url("web/agreement.html"));
    ASSERT_TRUE(app.runUntil([&] { return page->heard.size() == 2; }));
    EXPECT_EQ(page->heard, (std::vector<std::string>{"decide " + url("web/agreement.html"),
                                                     "fail " + std::to_string(net::code::kUnsupportedUrl)}));
    EXPECT_EQ(webView->request().url, url("web/a.html"));
    EXPECT_EQ(webView->documentTitle(), "表单");
}

TEST_F(WebViewTest, FailuresAreReported)
{
    struct Case {
        std::string address;
        long code;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {"http://127.0.0.1:1/page.html", net::code::kCannotConnect, {"start"}},
        // Nothing starts for an address no page comes from.
        {"weixin://dl/business", net::code::kUnsupportedUrl, {}},
    };
    for (const auto& c : cases) {
        page->heard.clear();
        webView->loadRequest({c.address});
        // Waits on the record itself, since a failure heard is the end of each row.
        ASSERT_TRUE(app.runUntil([&] { return !page->heard.empty() && page->heard.back().starts_with("fail"); }));
        auto expected = c.heard;
        expected.insert(expected.begin(), "decide " + c.address);
        expected.push_back("fail " + std::to_string(c.code));
        EXPECT_EQ(page->heard, expected) << c.address;
    }
}

// A page whose document the app fails to read (on the pool's worker) fails
// its load, its process ended as one that did not answer as it must, rather
// than loading until it is left; the next page loads as ever.
TEST_F(WebViewTest, APageWhoseDocumentTheAppFailsToReadFailsItsLoad)
{
    {
        // The inner scope ends the failing jobs before the second load, which must then succeed.
        const uitest::FailingJobs failing("read a page's document");
        webView->loadRequest({url("agreement.html")});
        waitForLoad();
    }
    // The load's error message and the ended script context's reason are both the description of a
    // broken page process.
    const std::string broken = web::PageProcess::describe(web::PageProcess::End::Broken);
    ASSERT_TRUE(webView->loadError());
    EXPECT_EQ(webView->loadError()->message, broken);
    EXPECT_EQ(webView->scriptContext().endReason(), broken);
    EXPECT_EQ(page->heard.back(), "fail " + std::to_string(webView->loadError()->code));

    webView->loadRequest({url("agreement.html")});
    waitForLoad();
    EXPECT_FALSE(webView->loadError()) << webView->loadError()->message;
    EXPECT_EQ(webView->documentTitle(), "用户协议");
}

TEST_F(WebViewTest, TheLastLoadsFailureIsKeptUntilAnotherLoadStarts)
{
    EXPECT_FALSE(webView->loadError());
    webView->loadRequest({"http://127.0.0.1:1/page.html"});
    waitForLoad();
    ASSERT_TRUE(webView->loadError());
    EXPECT_EQ(webView->loadError()->code, net::code::kCannotConnect);

    // A link the view cannot show loads nothing: the failure stays the load's.
    webView->followLink("weixin://dl/business");
    app.advance(0);
    ASSERT_TRUE(webView->loadError());
    EXPECT_EQ(webView->loadError()->code, net::code::kCannotConnect);

    webView->loadRequest({url("agreement.html")});
    // Starting a load clears the kept failure at once, before anything is fetched.
    EXPECT_FALSE(webView->loadError());
    waitForLoad();
    EXPECT_FALSE(webView->loadError());
    EXPECT_EQ(webView->documentTitle(), "用户协议");
}

TEST_F(WebViewTest, PressingAControlThatWrapsAnotherRunsBothScriptsInnerFirst)
{
    const std::string address = url("activity.html");
    struct Case {
        const char* html;
        std::string order;   // what the scripts ran, in order
        std::string address; // where the page is at the end
    };
    const Case cases[] = {
        {R"h(<span onclick="order.push('span')"><a href="#rules" onclick="order.push('a')">去</a></span>)h", "a,span",
         address + "#rules"},
        {R"h(<div onclick="order.push('div')"><button onclick="order.push('button'); return 1">去</button></div>)h",
         "button,div", address},
        // Either saying no keeps the link from being followed; both still run.
        {R"h(<span onclick="order.push('span'); return false"><a href="#rules">去</a></span>)h", "span", address},
        {R"h(<span onclick="order.push('span')"><a href="#x" onclick="order.push('a'); return false">去</a></span>)h",
         "a,span", address},
    };
    for (const auto& c : cases) {
        // Each row's page starts with an empty order array for the handlers to fill.
        webView->loadHTMLString(std::string("<script>var order = [];</script>") + c.html, address);
        waitForLoad();
        ASSERT_EQ(webView->document().controls().size(), 1u) << c.html;
        (void)uitest::pressOnPage(*webView, 0);
        core::RunLoop::main().runUntilIdle();
        EXPECT_EQ(uitest::evaluateInPage(*webView, "order.join()"), c.order) << c.html;
        EXPECT_EQ(webView->request().url, c.address) << c.html;
    }
}

TEST_F(WebViewTest, APageCallsTheScreensFunctionsAndAnswersItsScripts)
{
    webView->loadHTMLString(R"html(<title>新春活动</title>
        <script>function getInfoDetail(token) { window.token = token; return 'got ' + token; }</script>
        <button onclick="showShopGood(12)">看看</button>)html",
                            url("activity.html"));
    waitForLoad();
    // The screen installs its functions once the page has come.
    auto& context = webView->scriptContext();
    std::vector<std::string> calls;
    // Functions installed on the page's script context answer the page's calls from the app; an
    // empty Value comes back to the script as unset.
    context.setFunction("isApp", screen, [](const std::vector<core::Value>&) { return core::Value("1"); });
    context.setFunction("showShopGood", screen, [&](const std::vector<core::Value>& args) {
        calls.push_back("showShopGood " + args.at(0).text());
        return core::Value();
    });

    // The page calls them, with arguments.
    EXPECT_EQ(uitest::runOnPage(*webView, "isApp()"), core::Value("1"));
    EXPECT_TRUE(uitest::runOnPage(*webView, "showShopGood(12)").isUnset());
    // The screen's scripts run in the page: its own functions, its title.
    EXPECT_EQ(uitest::evaluateInPage(*webView, "getInfoDetail('(null)')"), "got (null)");
    EXPECT_EQ(uitest::evaluateInPage(*webView, "token"), "(null)");
    EXPECT_EQ(uitest::evaluateInPage(*webView, "document.title"), "新春活动");
    EXPECT_EQ(uitest::evaluateInPage(*webView, "isApp() === '1' && location.href"), url("activity.html"));
    EXPECT_EQ(calls, (std::vector<std::string>{"showShopGood 12"}));
    // Only the four evaluateInPage scripts count, not the runOnPage calls.
    EXPECT_EQ(context.evaluatedScripts().size(), 4u);

    // The next page has a context of its own: the functions are gone, and
    // a call of one is the page's exception.
    webView->loadHTMLString("<title>第二页</title>");
    waitForLoad();
    // A new page gets a new script context, so functions installed on the old one are gone.
    EXPECT_NE(&webView->scriptContext(), &context);
    EXPECT_EQ(uitest::evaluateInPage(*webView, "typeof getInfoDetail"), "undefined");
    EXPECT_TRUE(uitest::runOnPage(*webView, "isApp()").isUnset());
    ASSERT_TRUE(webView->scriptContext().exception().has_value());
    EXPECT_EQ(webView->scriptContext().exception()->message, "ReferenceError: Can't find variable: isApp");
    // The view's count spans pages: the four from the first page plus the typeof check make five,
    // and runOnPage still counts for nothing.
    EXPECT_EQ(webView->evaluatedScripts().size(), 5u);
}

TEST_F(WebViewTest, ThePagesScriptsRunInOrderAsItLoads)
{
    service.answerRaw("scripts/first.js", {200, "text/javascript", "order.push('first src'); document.title += '+1';"});
    service.answerRaw("scripts/second.js", {200, "text/javascript", "order.push('second src');"});
    service.answerRaw("scripts/broken.js", {404, "text/plain", "order.push('a missing script');"});
    // Scripts run in document order; the template script, the 404 script and the other site's
    // script are left out, and the thrown ReferenceError does not stop the scripts after it. "SRC"
    // in capitals and a root-relative path still name the page's own site.
    const std::string html = R"(<html><head><title>活动</title>
        <script>var order = ['inline'];</script>
        <script src="scripts/first.js"></script>
        <script type="text/template">order.push('a template');</script>
        <script SRC='/scripts/broken.js'></script>
        <script src="http://example.com/tracker.js"></script>
        <script>order.push('between'); undefinedFunction();</script>
        <script src=")" + url("scripts/second.js") +
                             R"("></script>
        </head><body><script>order.push('last: ' + document.title);</script></body></html>)";
    service.answerRaw("scripts.html", {200, "text/html; charset=utf-8", html});
    // Capture is on only around the load, to catch the message about the other site's script.
    core::Log::startCapture();

    webView->loadRequest({url("scripts.html")});
    waitForLoad();
    const bool leftOut = core::Log::contains("script not from the page's site left out: http://example.com/tracker.js");
    core::Log::stopCapture();

    // The load finishes once every script has run, and the delegate hears
    // the title the scripts left.
    EXPECT_EQ(page->heard.back(), "finish 活动+1");
    EXPECT_EQ(uitest::evaluateInPage(*webView, "order.join(', ')"),
              "inline, first src, between, second src, last: 活动+1");
    EXPECT_TRUE(leftOut);
    ASSERT_TRUE(webView->scriptContext().exception());
    EXPECT_EQ(webView->scriptContext().exception()->message, "ReferenceError: Can't find variable: undefinedFunction");
}

TEST_F(WebViewTest, AScriptsNavigationIsAskedOfTheDelegateFirst)
{
    // A script's navigation during the load is asked like any other, and the "tq:" address becomes
    // a command.
    webView->loadHTMLString(R"(<title>活动</title><script>location.href = 'tq:order';</script>)", url("web/a.html"));
    waitForLoad();
    EXPECT_EQ(page->commands, (std::vector<std::string>{"tq:order"}));

    page->heard.clear();
    (void)uitest::evaluateInPage(*webView, "window.open('" + url("agreement.html") + "')");
    // The decision and "start" are heard inside the script's window.open call, before any waiting.
    EXPECT_EQ(page->heard, (std::vector<std::string>{"decide " + url("agreement.html"), "start"}));
    waitForLoad();
    EXPECT_EQ(webView->documentTitle(), "用户协议");
}

TEST_F(WebViewTest, TheBodysScrollHeightIsThePagesTextLaidOutAtTheViewsWidth)
{
    // Lines of 20 points high, with a margin of 8 points around the text.
    std::string line;
    for (int i = 0; i < 40; ++i) {
        line += "字";
    }
    webView->loadHTMLString("<title>高度</title><style>p{}</style><p>" + line + "</p><p>一</p>");
    waitForLoad();
    webView->setFrame(ui::Rect{0, 0, 336, 400}); // 20 characters a line
    // At 336 points wide, less the 8-point margin on each side, 320 / 20 characters gives 16
    // points a character: the first paragraph takes 2 lines and the second 1, 3 × 20 + 16 = 76. At
    // 176 points, 160 / 16 is 10 a line: 4 + 1 lines, 5 × 20 + 16 = 116.
    EXPECT_EQ(uitest::evaluateInPage(*webView, "document.body.scrollHeight"), "76");
    webView->setFrame(ui::Rect{0, 0, 176, 400}); // 10 a line
    EXPECT_EQ(uitest::evaluateInPage(*webView, "document.body.scrollHeight"), "116");
}

TEST_F(WebViewTest, AFunctionThatClosesThePageRunsToItsEnd)
{
    webView->loadHTMLString("<title>活动</title>");
    waitForLoad();
    // The function is owned by no screen, so it stays installed while it releases the only
    // reference the test holds.
    webView->scriptContext().setFunction("closeWin", core::Owner::none(), [&](const std::vector<core::Value>&) {
        // The screen goes, and its web view with it.
        webView->removeFromSuperview();
        webView.reset();
        return core::Value("closed");
    });
    // The raw pointer keeps the call going after the member is reset inside the function.
    web::WebView* view = webView.get();
    EXPECT_EQ(uitest::runOnPage(*view, "closeWin()"), core::Value("closed"));
    EXPECT_EQ(webView, nullptr);
}

TEST_F(WebViewTest, LinksTheViewCannotShowKeepThePageShown)
{
    webView->loadRequest({url("activity.html")});
    waitForLoad();
    webView->scriptContext().setFunction("isApp", core::Owner::none(),
                                         [](const std::vector<core::Value>&) { return core::Value("1"); });
    auto* context = &webView->scriptContext();
    page->heard.clear();
    // With keepsTqLinks off, both links are let through, so what follows is the view's own
    // handling.
    page->keepsTqLinks = false;

    // The delegate lets both go ahead; the phone places the call, and the
    // tq link fails as an unsupported address.
    webView->followLink("tel://400-000-0000");
    webView->followLink("tq:order");
    app.advance(0);

    // The "tel" address is handed to the application to open, with no load and no failure heard.
    EXPECT_EQ(ui::Application::shared().openedURLs(), (std::vector<std::string>{"tel://400-000-0000"}));
    EXPECT_EQ(page->heard, (std::vector<std::string>{"decide tel://400-000-0000", "decide tq:order",
                                                     "fail " + std::to_string(net::code::kUnsupportedUrl)}));
    EXPECT_FALSE(webView->isLoading());
    EXPECT_EQ(webView->request().url, url("activity.html"));
    EXPECT_EQ(webView->documentTitle(), "新春活动");
    // The same script context is still there, with its installed function, so nothing was loaded.
    EXPECT_EQ(&webView->scriptContext(), context);
    EXPECT_EQ(uitest::runOnPage(*webView, "isApp()"), core::Value("1"));
}

TEST_F(WebViewTest, TheTestActsAsThePageFinishingOrFailingItsLoad)
{
    // Nothing is loading: nothing to finish or fail.
    EXPECT_FALSE(webView->finishLoad("<title>x</title>"));
    // Both return false when nothing is loading.
    EXPECT_FALSE(webView->failLoad({net::code::kTimedOut, net::kUrlErrorDomain, "timed out"}));

    webView->loadRequest({url("agreement.html")});
    // Finishing the load by hand wins: once the real transfer ends its page is ignored, and the
    // title stays the one given here.
    ASSERT_TRUE(webView->finishLoad("<title>招行支付</title>"));
    ASSERT_TRUE(waitForTransfers());
    waitForLoad();
    EXPECT_EQ(webView->documentTitle(), "招行支付"); // the fetched page came too late
    EXPECT_EQ(page->heard.back(), "finish 招行支付");

    webView->loadRequest({url("agreement.html")});
    ASSERT_TRUE(webView->failLoad({net::code::kTimedOut, net::kUrlErrorDomain, "timed out"}));
    ASSERT_TRUE(waitForTransfers());
    EXPECT_EQ(page->heard.back(), "fail " + std::to_string(net::code::kTimedOut));
    // A failure by hand keeps the page shown before it.
    EXPECT_EQ(webView->documentTitle(), "招行支付");
}

TEST_F(WebViewTest, ANewerLoadReplacesTheOneUnderWay)
{
    webView->loadRequest({url("agreement.html")});
    webView->loadHTMLString("<title>替换</title>");
    // Waits until the real fetch of agreement.html is done too, so a late finish for it would have
    // been heard.
    ASSERT_TRUE(app.runUntil([&] { return client->pendingCount() == 0 && !webView->isLoading(); }));
    app.advance(0);
    EXPECT_EQ(webView->documentTitle(), "替换");
    EXPECT_EQ(std::count(page->heard.begin(), page->heard.end(), "finish 用户协议"), 0);
}

TEST_F(WebViewTest, AWebViewGoneBeforeItsPageComesIsLeftAlone)
{
    webView->loadRequest({url("agreement.html")});
    screenView().removeAllSubviews();
    // The view is released while its page is being fetched; once transfers end, no finish or
    // failure may reach the delegate.
    webView.reset();
    ASSERT_TRUE(waitForTransfers());
    EXPECT_EQ(page->heard, (std::vector<std::string>{"decide " + url("agreement.html"), "start"}));
}

TEST_F(WebViewTest, TheLoadDeadlineCountsThePagesWorkNotTheWaitForItsScripts)
{
    auto& settings = core::Settings::current();
    const int loadDeadline = settings.pageLoadDeadlineMs;
    // The deadline is lowered for this test only; the old value is restored after the load, before
    // any expectation.
    settings.pageLoadDeadlineMs = 1000;
    service.answerRaw("web/slow.js", fixture::Response{200, "text/javascript", "var ran = 'yes';", 2500});
    service.answerRaw("web/slow.html", fixture::Response{200, "text/html",
                                                         "<title>slow</title><script src=\"/web/slow.js\"></script>"
                                                         "<script>document.title = 'after ' + ran;</script>",
                                                         0});

    webView->loadRequest({url("web/slow.html")});
    waitForLoad();
    settings.pageLoadDeadlineMs = loadDeadline;

    EXPECT_FALSE(webView->loadError());
    EXPECT_EQ(webView->documentTitle(), "after yes");
    // The load still finishes with the script's value in its title and no error, so waiting for
    // slow.js does not count against the deadline.
    EXPECT_EQ(page->heard.back(), "finish after yes");
}

} // namespace
