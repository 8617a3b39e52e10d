#include "platform/web/WebView.h"
#include "tests/ui_lists/LoopbackStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// What the in-app web page does with its web view: it keeps "tq:" links for itself, turns the
// spinner on and off, and writes down what it heard, in order.
class WebPage : public web::WebViewDelegate {
public:
    std::vector<std::string> heard;
    std::vector<std::string> commands;

    bool shouldStartLoadWithRequest(web::WebView&, const web::UrlRequest& request, web::NavigationType) override
    {
        heard.push_back("decide " + request.url);
        if (request.url.rfind("tq:", 0) == 0) {
            commands.push_back(request.url);
            return false;
        }
        return true;
    }
    void webViewDidStartLoad(web::WebView&) override { heard.push_back("start"); }
    void webViewDidFinishLoad(web::WebView& view) override { heard.push_back("finish " + view.documentTitle()); }
    void didFailLoadWithError(web::WebView&, const net::Error& error) override
    {
        heard.push_back("fail " + std::to_string(error.code));
    }
};

class WebViewTest : public liststest::LoopbackStage {
protected:
    void SetUp() override
    {
        LoopbackStage::SetUp();
        webView = place(std::make_shared<web::WebView>(ui::Rect{0, 64, 375, 603}));
        webView->setDelegate(page);
    }

    void waitForLoad() { ASSERT_TRUE(app.runUntil([&] { return !webView->isLoading(); })); }

    std::shared_ptr<WebPage> page = std::make_shared<WebPage>();
    std::shared_ptr<web::WebView> webView;
};

TEST_F(WebViewTest, LoadsAPageOverHttpAndKnowsItsTitle)
{
    webView->loadRequest({url("agreement.html")});
    EXPECT_TRUE(webView->isLoading());
    waitForLoad();
    EXPECT_EQ(page->heard,
              (std::vector<std::string>{"decide " + url("agreement.html"), "start", "finish 用户协议"}));
    EXPECT_EQ(webView->documentTitle(), "用户协议");
    EXPECT_NE(app.describe().find("WebView \"用户协议\""), std::string::npos) << app.describe();
}

TEST_F(WebViewTest, TqLinksReachTheDecisionExactlyAsWrittenAndLoadNothing)
{
    webView->loadHTMLString("<title>活动</title>", url(""));
    waitForLoad();
    const auto requestsBefore = service.requestCount();
    page->heard.clear();

    const char* links[] = {"tq:order", "tq://order", "tq:product-detail?id=3", "tq://pay-success"};
    for (const char* link : links) {
        webView->followLink(link);
    }
    app.advance(0);
    EXPECT_EQ(page->commands, (std::vector<std::string>(std::begin(links), std::end(links))));
    EXPECT_EQ(page->heard.size(), 4u);
    EXPECT_EQ(webView->documentTitle(), "活动");
    EXPECT_EQ(service.requestCount(), requestsBefore);
}

TEST_F(WebViewTest, FailuresAreReported)
{
    struct Case {
        std::string address;
        long code;
    };
    const Case cases[] = {
        {"http://127.0.0.1:1/page.html", net::code::kCannotConnect},
        {"weixin://dl/business", net::code::kUnsupportedUrl},
    };
    for (const auto& c : cases) {
        page->heard.clear();
        webView->loadRequest({c.address});
        waitForLoad();
        EXPECT_EQ(page->heard, (std::vector<std::string>{"decide " + c.address, "start",
                                                         "fail " + std::to_string(c.code)}))
            << c.address;
    }
}

TEST_F(WebViewTest, ScriptsAreRecordedInOrderAndAnsweredByThePagesContext)
{
    // Each loaded page gets its own context; here one that answers by
    // page number and script.
    int pagesMade = 0;
    webView->setScriptContextMaker([&](web::WebView&) {
        const int number = ++pagesMade;
        return [number](const std::string& script) { return "page " + std::to_string(number) + ": " + script; };
    });

    EXPECT_EQ(webView->stringByEvaluatingJavaScriptFromString("isApp('1')"), "");
    webView->loadRequest({url("agreement.html")});
    waitForLoad();
    EXPECT_EQ(webView->stringByEvaluatingJavaScriptFromString("getInfoDetail('token')"), "page 1: getInfoDetail('token')");
    EXPECT_EQ(webView->stringByEvaluatingJavaScriptFromString("document.title"), "用户协议");

    webView->loadHTMLString("<title>第二页</title>");
    waitForLoad();
    EXPECT_EQ(webView->stringByEvaluatingJavaScriptFromString("isApp('1')"), "page 2: isApp('1')");
    EXPECT_EQ(webView->evaluatedScripts(), (std::vector<std::string>{"isApp('1')", "getInfoDetail('token')",
                                                                      "document.title", "isApp('1')"}));
}

TEST_F(WebViewTest, ANewerLoadReplacesTheOneUnderWay)
{
    webView->loadRequest({url("agreement.html")});
    webView->loadHTMLString("<title>替换</title>");
    ASSERT_TRUE(app.runUntil([&] { return client->pendingCount() == 0 && !webView->isLoading(); }));
    app.advance(0);
    EXPECT_EQ(webView->documentTitle(), "替换");
    EXPECT_EQ(std::count(page->heard.begin(), page->heard.end(), "finish 用户协议"), 0);
}

TEST_F(WebViewTest, AWebViewGoneBeforeItsPageComesIsLeftAlone)
{
    webView->loadRequest({url("agreement.html")});
    screenView().removeAllSubviews();
    webView.reset();
    ASSERT_TRUE(waitForTransfers());
    EXPECT_EQ(page->heard, (std::vector<std::string>{"decide " + url("agreement.html"), "start"}));
}

} // namespace
