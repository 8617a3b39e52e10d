// The driver's verbs for web pages: the person taps a page's links, and
// the page calls the screen's native functions.

#include "platform/ui/InteractionError.h"
#include "platform/ui/ViewController.h"
#include "platform/web/WebView.h"
#include "tests/support/AppDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace apptest {
namespace {

// A screen showing a page of the service: it keeps "tq:" links as
// commands for itself and offers the page one native function.
class ActivityScreen : public ui::ViewController, public web::WebViewDelegate {
public:
    // Each "tq:" address the page tried to open, in order. shouldStartLoadWithRequest stops those
    // loads so that they land here instead.
    std::vector<std::string> commands;
    std::vector<core::Value> goodsShown;

    void viewDidLoad() override
    {
        page = std::make_shared<web::WebView>(view()->bounds());
        view()->addSubview(page);
    }

    void open(const std::string& url)
    {
        // shared_from_this needs the screen to be owned by a shared_ptr already, as the fixture's
        // make_shared makes it.
        page->setDelegate(std::static_pointer_cast<ActivityScreen>(shared_from_this()));
        page->loadRequest({url});
    }

    bool shouldStartLoadWithRequest(web::WebView&, const web::UrlRequest& request, web::NavigationType) override
    {
        if (request.url.starts_with("tq:")) {
            commands.push_back(request.url);
            // Returning false keeps the web view from loading the "tq:" address. Any other address
            // loads as usual.
            return false;
        }
        return true;
    }

    void webViewDidFinishLoad(web::WebView& view) override
    {
        // The function is installed again after every finished load, so a page reached through a
        // link has it too. It records the first argument, or an empty Value when called with none,
        // and answers "shown" to the script.
        view.scriptContext().setFunction("showShopGood", weak_from_this(), [this](const std::vector<core::Value>& args) {
            goodsShown.push_back(args.empty() ? core::Value() : args.front());
            return core::Value("shown");
        });
    }

    std::shared_ptr<web::WebView> page;
};

class WebPageTest : public testing::Test {
protected:
    void SetUp() override
    {
        app.show(screen);
        // Waiting here means each test starts with activity.html loaded and its title set.
        screen->open(app.service().baseURL() + "activity.html");
        app.waitForAnswers();
    }

    AppDriver app;
    std::shared_ptr<ActivityScreen> screen = std::make_shared<ActivityScreen>();
};

TEST_F(WebPageTest, TappingALinkByItsTextFollowsItsAddress)
{
    ASSERT_EQ(app.webView().documentTitle(), "新春活动");

    app.tapOnPage("我的订单");

    EXPECT_EQ(screen->commands, std::vector<std::string>{"tq:order"});
    // A text that no link on the page carries throws instead of doing nothing.
    EXPECT_THROW(app.tapOnPage("没有的链接"), ui::InteractionError);
}

TEST_F(WebPageTest, FollowingALinkToAnotherPageLoadsIt)
{
    app.followLink(app.service().baseURL() + "agreement.html");
    app.waitForAnswers();

    EXPECT_EQ(app.webView().documentTitle(), "用户协议");
}

TEST_F(WebPageTest, ThePageCallsTheScreensFunctionsAsItsScriptWritesThem)
{
    // The script's 12 reaches the screen as the Value "12". In the second call the answer takes
    // part in the script's own expression, so "shown" plus '!' gives "shown!".
    EXPECT_EQ(app.pageCalls("showShopGood(12)"), core::Value("shown"));

    EXPECT_EQ(screen->goodsShown, std::vector<core::Value>{core::Value("12")});
    EXPECT_EQ(app.pageCalls("showShopGood(7) + '!'"), core::Value("shown!"));
}

} // namespace
} // namespace apptest
