// A web page on the web-page base, as a person and the page use it: the
// screen decides each link, the page calls the screen's native functions
// in every page it loads, the screen runs its scripts and takes the title
// after each load, and a call goes through the hidden web view.

#include "platform/ui/Application.h"
#include "platform/ui/InteractionError.h"
#include "shell/ZQNavigationController.h"
#include "shell/ZQWebPageVC.h"
#include "tests/support/AppDriver.h"
#include "tests/support/PageAnswers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A page of the service that greets the member by name, keeps "tq:" links
// as commands, and lets the page show a good or call the service line.
class ServicePage : public ZQWebPageVC {
public:
    [[nodiscard]] std::string className() const override { return "ServicePage"; }

    std::string url;
    std::string memberName = "O'Brien";
    std::vector<std::string> commands;
    std::vector<std::string> decided;
    std::vector<core::Value> goodsShown;

    void viewDidLoad() override
    {
        ZQWebPageVC::viewDidLoad();
        addNativeFunction("showShopGood", [this](const std::vector<core::Value>& args) {
            goodsShown.push_back(args.empty() ? core::Value() : args.front());
            return core::Value("shown");
        });
        addNativeFunction("callPhone", [this](const std::vector<core::Value>&) {
            callThroughWebView("tel:400-000-0000");
            return core::Value();
        });
        loadAddress(url);
    }

protected:
    bool shouldOpenLink(const web::UrlRequest& request, web::NavigationType) override
    {
        decided.push_back(request.url);
        if (request.parsedUrl().host == "localhost") {
            return false; // the page stays on the service's own host
        }
        if (request.url.starts_with("tq:")) {
            commands.push_back(request.url);
            return false;
        }
        return true;
    }

    void pageDidLoad() override
    {
        runScriptCall("greet", {memberName});
        showPageTitle();
    }
};

class WebPageBaseTest : public testing::Test {
protected:
    void SetUp() override
    {
        page->url = app.service().baseURL() + "activity.html";
        app.show(std::make_shared<ZQNavigationController>(page));
        app.waitForAnswers();
    }

    apptest::AppDriver app;
    std::shared_ptr<ServicePage> page = std::make_shared<ServicePage>();
};

TEST_F(WebPageBaseTest, AfterEachLoadTheScreenRunsItsScriptsEscapedAndTakesThePageTitle)
{
    EXPECT_EQ(page->title(), "新春活动");
    EXPECT_EQ(app.webView().evaluatedScripts(), (std::vector<std::string>{"greet('O\\'Brien')", "document.title"}));

    page->memberName = "');steal('";
    app.followLink(app.service().baseURL() + "agreement.html");
    app.waitForAnswers();

    EXPECT_EQ(page->title(), "用户协议");
    EXPECT_EQ(app.webView().scriptContext().evaluatedScripts(),
              (std::vector<std::string>{"greet('\\');steal(\\'')", "document.title"}));
}

TEST_F(WebPageBaseTest, ThePageCallsTheScreensFunctionsInEveryPageItLoads)
{
    EXPECT_EQ(app.pageCalls("showShopGood(12)"), core::Value("shown"));

    app.followLink(app.service().baseURL() + "agreement.html");
    app.waitForAnswers();
    EXPECT_EQ(app.pageCalls("showShopGood('7')"), core::Value("shown"));

    EXPECT_EQ(page->goodsShown, (std::vector<core::Value>{core::Value("12"), core::Value("7")}));
}

TEST_F(WebPageBaseTest, TheScreenDecidesEachLink)
{
    app.tapOnPage("我的订单");

    EXPECT_EQ(page->commands, std::vector<std::string>{"tq:order"});
    EXPECT_EQ(app.webView().documentTitle(), "新春活动");
}

TEST_F(WebPageBaseTest, AScriptsNavigationIsTheScreensToDecide)
{
    const std::string elsewhere = "http://localhost:" + std::to_string(app.service().port()) + "/agreement.html";
    const auto loads = app.service().requestCount();
    page->decided.clear();

    app.pageRuns("location.href = 'tq:order'");
    app.pageRuns("window.open('" + elsewhere + "')");
    app.waitForAnswers();

    EXPECT_EQ(page->commands, std::vector<std::string>{"tq:order"});
    EXPECT_EQ(page->decided, (std::vector<std::string>{"tq:order", elsewhere}));
    EXPECT_EQ(app.service().requestCount(), loads) << "nothing loads that the screen refused";
    EXPECT_EQ(app.webView().documentTitle(), "新春活动");
}

TEST_F(WebPageBaseTest, ACallGoesThroughAHiddenWebViewAndThePageStays)
{
    app.pageCalls("callPhone()");
    app.pageCalls("callPhone()");

    EXPECT_EQ(ui::Application::shared().openedURLs(),
              (std::vector<std::string>{"tel:400-000-0000", "tel:400-000-0000"}));
    EXPECT_EQ(app.webView().documentTitle(), "新春活动");
}

TEST_F(WebPageBaseTest, ThePageCallsNothingOnceTheScreenIsGone)
{
    auto shown = std::static_pointer_cast<web::WebView>(app.webView().sharedSelf());
    std::weak_ptr<ServicePage> screen = page;
    page.reset();
    app.show(std::make_shared<ZQNavigationController>(std::make_shared<ZQViewController>()));
    ASSERT_TRUE(screen.expired());

    EXPECT_TRUE(uitest::runOnPage(*shown, "showShopGood(12)").isUnset());
}

} // namespace
