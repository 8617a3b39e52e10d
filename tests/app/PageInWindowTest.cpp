// A person reads a web page in the window and presses its links and
// buttons by their numbers or texts, and runs script text in the page.

#include "platform/core/RunLoop.h"
#include "platform/ui/ViewController.h"
#include "platform/web/WebView.h"
#include "tests/app/TerminalFixture.h"
#include "tests/support/Driver.h"

#include <gtest/gtest.h>

#include <chrono>

#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace {

// The tests count on the paragraph's link, the onclick button, the javascript: link and the "#top"
// link being numbered one after another, in that order. The hidden field and the form's button are
// what the search test reads. addToCart's arguments are what the cart test reads: the string '券',
// the percent-encoded '油', and the number 1.
constexpr const char* kPage = R"html(<title>新春活动</title>
<h1>新春 活动</h1>
<p>活动时间：1月1日至2月1日。<a href="tq:order">我的订单</a></p>
<ul><li>报价即送洗车券</li><li>分享再得积分</li></ul>
<button onclick="return addToCart('券')">领取</button>
<a href="javascript:addToCart(%27油%27)">加油</a>
<a href="#top" onclick="addToCart(1)">回到顶部</a>
<form action="search.html"><input type="hidden" name="q" value="洗车 券"><button>搜索</button></form>)html";

// A screen showing one web page; the page may put things in its cart.
class PageScreen : public ui::ViewController, public web::WebViewDelegate {
public:
    // The web view fills the screen's view. shared_from_this() needs the screen to be owned by a
    // shared_ptr, as the fixture's member is. The cast turns it back into PageScreen so that it
    // can act as the delegate.
    void viewDidLoad() override
    {
        ViewController::viewDidLoad();
        page = std::make_shared<web::WebView>(view()->bounds());
        page->setDelegate(std::static_pointer_cast<PageScreen>(shared_from_this()));
        view()->addSubview(page);
    }

    // Clicked links and submitted forms are recorded and refused, so the page stays where it is
    // and the test reads the addresses from `followed`. Every other navigation goes ahead,
    // including loadHTMLString and loadRequest.
    bool shouldStartLoadWithRequest(web::WebView&, const web::UrlRequest& request, web::NavigationType type) override
    {
        if (type == web::NavigationType::LinkClicked || type == web::NavigationType::FormSubmitted) {
            followed.push_back(request.url);
            return false;
        }
        return true;
    }

    void webViewDidFinishLoad(web::WebView& view) override
    {
        // The function is installed again after each finished load and tied weakly to the screen.
        // It keeps the first argument's string value, or "-" when there is none, and answers the
        // cart's new size. That size is the number the terminal prints as "the page answered".
        view.scriptContext().setFunction("addToCart", weak_from_this(), [this](const std::vector<core::Value>& args) {
            cart.push_back(args.empty() ? "-" : args.front().stringValue());
            return core::Value(static_cast<int>(cart.size()));
        });
    }

    std::shared_ptr<web::WebView> page;
    std::vector<std::string> followed;
    std::vector<std::string> cart;
};

class PageInWindowTest : public TerminalFixture {
protected:
    // The screen is shown first. The steady clock then makes run-loop waits, such as load's, pass
    // in real time.
    void SetUp() override
    {
        app.show(screen);
        core::RunLoop::main().setClock(std::make_shared<core::SteadyClock>());
    }

    void load(const std::string& html)
    {
        // The base URL is what relative addresses resolve against: "#top" becomes
        // ".../spring.html#top" and "search.html" becomes ".../active/search.html".
        screen->page->loadHTMLString(html, "http://127.0.0.1/active/spring.html");
        // The page loads as the run loop turns.
        ASSERT_TRUE(
            core::RunLoop::main().runUntil([this] { return !screen->page->isLoading(); }, uitest::kCompletionMs));
    }

    // The number the latest picture gave the page's control of that text.
    int numberOf(const std::string& text) const
    {
        // The result stays 0 when no "[N]text" appears. Otherwise the last match wins, so the
        // latest picture decides when the output holds several. For example, "活动时间：…[3]我的订单" gives
        // 3.
        int number = 0;
        const std::regex mark("\\[([0-9]+)\\]" + text);
        for (std::sregex_iterator it(output.begin(), output.end(), mark), end; it != end; ++it) {
            number = std::stoi((*it)[1]);
        }
        return number;
    }

    uitest::Driver app;
    std::shared_ptr<PageScreen> screen = std::make_shared<PageScreen>();
};

TEST_F(PageInWindowTest, ThePageIsReadUnderTheWindowWithItsLinksAndButtonsNumbered)
{
    load(kPage);
    ASSERT_EQ(run("show\n", true), 0) << output;

    EXPECT_TRUE(printedLine("page \"新春活动\" http://127.0.0.1/active/spring.html")) << output;
    EXPECT_TRUE(printedLine("  # 新春 活动")) << output;
    EXPECT_TRUE(printedLine("  • 报价即送洗车券")) << output;
    EXPECT_TRUE(printedLine("  • 分享再得积分")) << output;
    const int orders = numberOf("我的订单");
    ASSERT_GT(orders, 0) << output;
    EXPECT_TRUE(printedLine("  活动时间：1月1日至2月1日。[" + std::to_string(orders) + "]我的订单")) << output;
    EXPECT_EQ(numberOf("领取"), orders + 1) << output;
    EXPECT_EQ(numberOf("加油"), orders + 2) << output;
    EXPECT_EQ(numberOf("回到顶部"), orders + 3) << output;
}

TEST_F(PageInWindowTest, TappingALinkFollowsItAndTappingAButtonRunsItsScript)
{
    load(kPage);
    ASSERT_EQ(run("show\n", true), 0) << output;
    const int orders = numberOf("我的订单");
    const int take = numberOf("领取");
    const int fuel = numberOf("加油");
    const int top = numberOf("回到顶部");

    // The four taps run in order. The order link is followed; the button's script adds "券"; the
    // javascript: link adds "油" without being followed; the "#top" link first runs its onclick,
    // whose argument 1 arrives as "1", and is then followed.
    ASSERT_EQ(run("tap " + std::to_string(orders) + "\ntap " + std::to_string(take) + "\ntap " + std::to_string(fuel) +
                      "\ntap " + std::to_string(top) + "\n",
                  true),
              0)
        << output;

    const std::string topOfPage = "http://127.0.0.1/active/spring.html#top";
    EXPECT_EQ(screen->followed, (std::vector<std::string>{"tq:order", topOfPage}));
    EXPECT_EQ(screen->cart, (std::vector<std::string>{"券", "油", "1"}));
    EXPECT_TRUE(printedLine("pressed \"领取\": its script answered \"1\"")) << output;
    EXPECT_TRUE(printedLine("pressed \"回到顶部\": its script ran, then went to \"" + topOfPage + "\"")) << output;

    // By its text too, and a script of the person's own.
    ASSERT_EQ(run("tap 领取\npage addToCart('水')\npage document.title\n", true), 0) << output;
    // Tapping by text adds "券" again. The person's own script then adds "水" as the fifth item,
    // which is why the page answers 5.
    EXPECT_EQ(screen->cart, (std::vector<std::string>{"券", "油", "1", "券", "水"}));
    EXPECT_TRUE(printedLine("the page answered \"5\"")) << output;
    EXPECT_TRUE(printedLine("the page answered \"新春活动\"")) << output;

    // A form's button sends the form to its address, read against the page.
    ASSERT_EQ(run("tap 搜索\n", true), 0) << output;
    // The hidden field's value is sent as UTF-8, percent-encoded with the space as %20. The query
    // is appended to the form's action, resolved against the page's address.
    const std::string search = "http://127.0.0.1/active/search.html?q=%E6%B4%97%E8%BD%A6%20%E5%88%B8";
    EXPECT_EQ(screen->followed, (std::vector<std::string>{"tq:order", topOfPage, search}));
    EXPECT_TRUE(printedLine("pressed \"搜索\": went to \"" + search + "\"")) << output;
}

TEST_F(PageInWindowTest, ALongPageIsCutWithANoteOfWhatIsLeftAndTheNextPageTakesTheNumbers)
{
    // There are 100 paragraphs, each with one link. The expected note of 60 more blocks and 60
    // more links means the picture draws the first 40.
    std::string page = "<title>长页</title>";
    for (int i = 0; i < 100; ++i) {
        page += "<p>第" + std::to_string(i) + "段 <a href=\"p" + std::to_string(i) + ".html\">链接" +
                std::to_string(i) + "</a></p>";
    }
    load(page);
    ASSERT_EQ(run("show\n", true), 0) << output;
    EXPECT_NE(output.find("  … 60 more blocks of text with 60 more links and buttons (tap one by its text)"),
              std::string::npos)
        << output;
    const int first = numberOf("链接0");
    ASSERT_GT(first, 0);

    // Another page comes and is drawn: its links take the numbers, and
    // the first page's links are gone.
    load("<title>另一页</title><p><a href=\"x.html\">别处</a></p>");
    // The new page's only link takes the number the old first link had, so tapping `first` follows
    // x.html. The old page's texts can no longer be found at all.
    ASSERT_EQ(run("tap 链接99\ntap " + std::to_string(first) + "\n"), 0);
    EXPECT_NE(output.find("nothing on screen shows \"链接99\""), std::string::npos) << output;
    EXPECT_EQ(screen->followed, (std::vector<std::string>{"http://127.0.0.1/active/x.html"})) << output;
}

TEST_F(PageInWindowTest, APageCoveredByAViewInFrontIsReadButItsLinksAndButtonsAreNotPressed)
{
    load(kPage);
    ASSERT_EQ(run("show\n", true), 0) << output;
    const int orders = numberOf("我的订单");
    ASSERT_GT(orders, 0) << output;

    // A panel's dimmed background rises over the whole page: the page is
    // drawn without numbers, and its links and buttons are not pressed.
    auto dim = std::make_shared<ui::View>(screen->view()->bounds());
    dim->setBackgroundColor(ui::Color::black().withAlpha(0.7));
    screen->view()->addSubview(dim);
    const std::string covered = "error: the web page is covered by View [band], which takes the touch in front of "
                                "it: its links and buttons cannot be pressed";
    // Clearing the printed text before each run makes printedLine match only that command's
    // output.
    printed.str("");
    EXPECT_NE(run("tap " + std::to_string(orders) + "\n", true), 0);
    printed.str("");
    ASSERT_EQ(run("show\n", true), 0) << output;
    EXPECT_TRUE(printedLine("  (covered by View [band]: its links and buttons are not numbered)")) << output;
    EXPECT_TRUE(printedLine("  活动时间：1月1日至2月1日。我的订单")) << output;
    EXPECT_EQ(numberOf("领取"), 0) << output;
    // The same error is given whether the control is named by its text or the link is named by its
    // text or its address.
    for (const std::string command : {"tap 领取", "link 我的订单", "link tq:order"}) {
        printed.str("");
        EXPECT_NE(run(command + "\n", true), 0) << command;
        EXPECT_TRUE(printedLine(covered)) << command << output;
    }
    EXPECT_TRUE(screen->followed.empty());
    EXPECT_TRUE(screen->cart.empty());

    // A bar over part of the page leaves the rest of it to the finger.
    dim->setFrame({0, 0, screen->view()->bounds().width(), 120});
    printed.str("");
    ASSERT_EQ(run("show\ntap 领取\n", true), 0) << output;
    EXPECT_GT(numberOf("领取"), 0) << output;
    EXPECT_EQ(screen->cart, (std::vector<std::string>{"券"}));
}

TEST_F(PageInWindowTest, AControlInsideAnotherIsOneAndFieldsShowAsFields)
{
    // The page holds a button inside a link and a link inside a clickable span. Each pair is drawn
    // and numbered as one control. The checkbox, select and text field are drawn as fields, not
    // numbered.
    load(R"html(<title>表单</title><p><a href="tq:order"><button>订单</button></a>
<span onclick="addToCart('券')"><a href="#top">领取</a></span></p>
<form><p><input type="checkbox" name="ok" checked>同意 <select name="c"><option>杭州</option>
<option selected>宁波</option></select> <input name="q" value="洗车"></p></form>)html");
    ASSERT_EQ(run("show\n", true), 0) << output;
    const int orders = numberOf("订单");
    ASSERT_GT(orders, 0) << output;
    EXPECT_TRUE(printedLine("  [" + std::to_string(orders) + "]订单 [" + std::to_string(orders + 1) + "]领取"))
        << output;
    EXPECT_TRUE(printedLine("  [x] 同意 [宁波 v] [洗车__]")) << output;

    ASSERT_EQ(run("tap 订单\ntap 领取\n", true), 0) << output;
    // Tapping the span's text runs the span's onclick and then follows the inner "#top" link.
    EXPECT_EQ(screen->followed, (std::vector<std::string>{"tq:order", "http://127.0.0.1/active/spring.html#top"}));
    EXPECT_EQ(screen->cart, (std::vector<std::string>{"券"}));
}

TEST_F(PageInWindowTest, ThePageLineShowsTheTitleItsScriptsLeftAndALoadThatFailed)
{
    load(kPage);
    // A title changed by a script shows on the page line drawn afterwards.
    ASSERT_EQ(run("page document.title = '春季 活动'\nshow\n", true), 0) << output;
    EXPECT_TRUE(printedLine("page \"春季 活动\" http://127.0.0.1/active/spring.html")) << output;

    // Port 1 on the loopback address takes no connection, so the load ends with an error. The page
    // line then shows an empty title and the error's message.
    screen->page->loadRequest({"http://127.0.0.1:1/next.html"});
    ASSERT_TRUE(app.runUntil([&] { return !screen->page->isLoading(); }));
    printed.str("");
    ASSERT_EQ(run("show\n", true), 0) << output;
    ASSERT_TRUE(screen->page->loadError());
    EXPECT_TRUE(printedLine("page \"\" http://127.0.0.1:1/next.html: the page did not load: " +
                            screen->page->loadError()->message))
        << output;
    EXPECT_FALSE(screen->page->loadError()->message.empty());
}

TEST_F(PageInWindowTest, AFailedLoadIsDrawnAsItHappensAndLeavesNoLinkOfTheOldPageToPress)
{
    load(kPage);
    ASSERT_EQ(run("show\n", true), 0) << output;
    const int orders = numberOf("我的订单");
    ASSERT_GT(orders, 0) << output;

    // The next page fails while the person looks at the prompt.
    screen->page->loadRequest({"http://127.0.0.1:1/next.html"});
    ASSERT_TRUE(app.runUntil([&] { return !screen->page->isLoading(); }));
    ASSERT_TRUE(screen->page->loadError());
    printed.str("");
    // Here the picture is drawn as if the person had pressed return at the prompt, without running
    // a command. That is why output is read from printed directly.
    EXPECT_TRUE(session.drawWhenNoticed("\n"));
    output = printed.str();
    EXPECT_TRUE(printedLine("page \"\" http://127.0.0.1:1/next.html: the page did not load: " +
                            screen->page->loadError()->message))
        << output;
    // Once the load has failed, none of the old page's text is drawn.
    EXPECT_EQ(output.find("我的订单"), std::string::npos) << output;

    // The old page's links are gone with it, by number and by text.
    printed.str("");
    EXPECT_NE(run("tap " + std::to_string(orders) + "\n", true), 0) << output;
    for (const std::string command : {"tap 领取", "link 我的订单"}) {
        printed.str("");
        EXPECT_NE(run(command + "\n", true), 0) << command;
        EXPECT_TRUE(printedLine("error: the page did not load: it shows no links or buttons")) << command << output;
    }
    EXPECT_TRUE(screen->followed.empty());
    EXPECT_TRUE(screen->cart.empty());
}

TEST_F(PageInWindowTest, APressSaysWhatItDidInTheOrderItHappened)
{
    load(R"html(<title>按钮</title><p><button onclick="return addToCart('券')">领取</button>
<button onclick="addToCart('油')">加油</button> <a href="member.html">会员</a>
<a href="member.html" onclick="return false">不去</a> <button>摆设</button></p>
<form action="http://127.0.0.1/active/pay" method="post"><button>提交</button></form>)html");
    // Each case pairs a tap with what it does: a script's returned value; a script that returns
    // nothing; a plain link; a false return that stops the press; a button outside any form; and a
    // posting form, which the web view does not send.
    struct Case {
        const char* tap;
        std::string said;
    };
    const Case cases[] = {
        {"领取", "its script answered \"1\""},
        {"加油", "its script ran"},
        {"会员", "went to \"http://127.0.0.1/active/member.html\""},
        {"不去", "its script answered \"false\", which stops the press there"},
        {"摆设", "it goes nowhere"},
        {"提交", "its form posts to \"http://127.0.0.1/active/pay\", which the web view does not send"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tap);
        printed.str("");
        EXPECT_EQ(run(std::string("tap ") + c.tap + "\n", true), 0) << output;
        EXPECT_TRUE(printedLine("pressed \"" + std::string(c.tap) + "\": " + c.said)) << output;
    }
}

TEST_F(PageInWindowTest, AScriptThatRaisesAnExceptionIsSaidEachTime)
{
    load(kPage);
    // The same failing script runs twice so that the count below can check it is reported both
    // times, not only once.
    for (const char* script : {"nothingHere()", "nothingHere()", "throw new Error('坏了')"}) {
        EXPECT_NE(run(std::string("page ") + script + "\n", true), 0) << script;
    }
    const std::string missing =
        "error: the script raised an exception: \"ReferenceError: Can't find variable: nothingHere\"";
    std::size_t said = 0;
    // Each search restarts one byte past the last match, so every occurrence is counted.
    for (auto at = output.find(missing); at != std::string::npos; at = output.find(missing, at + 1)) {
        ++said;
    }
    EXPECT_EQ(said, 2u) << output;
    EXPECT_TRUE(printedLine("error: the script raised an exception: \"Error: 坏了\"")) << output;
    // The failed scripts added nothing, so the cart's first item makes the page answer 1.
    ASSERT_EQ(run("page addToCart('水')\n", true), 0) << output;
    EXPECT_TRUE(printedLine("the page answered \"1\"")) << output;
}

// How long commands take is measured here: these tests run alone (see
// CMakeLists.txt).
class PageInWindowTimeTest : public PageInWindowTest {};

TEST_F(PageInWindowTimeTest, ACommandWaitsASecondAtMostForAPageThatLoadsAndDrawsItLoading)
{
    using Clock = std::chrono::steady_clock;
    // What the same commands take on a page that has loaded, on this machine in this run.
    load("<title>quick</title><p>x</p>");
    // This times the same two commands on a page that has already loaded, as a baseline for this
    // machine in this run.
    auto start = Clock::now();
    (void)run("tap 99\nshow\n");
    const auto quick = Clock::now() - start;
    printed.str("");

    // The page's script works for 4 s: the terminal takes the next command meanwhile.
    screen->page->loadHTMLString(
        "<title>slow</title><script>var t = Date.now(); while (Date.now() - t < 4000) {}</script>",
        "http://127.0.0.1/active/spring.html");
    start = Clock::now();
    (void)run("tap 99\nshow\n"); // a command, which settles, and the picture

    // Each of the two commands waits a second at most for the page.
    const auto waits = std::chrono::milliseconds(2 * AppSession::kPageSettleMs);
    // The limit allows each of the two commands its page-settling wait, plus twice the baseline
    // and 500 ms of slack. For example, a 1000 ms wait and a 50 ms baseline give 2600 ms.
    EXPECT_LT(Clock::now() - start, waits + 2 * quick + std::chrono::milliseconds(500));
    // Drawn loading, with the title once the page's text is read.
    EXPECT_TRUE(printedLine("page \"\" http://127.0.0.1/active/spring.html (loading)") ||
                printedLine("page \"slow\" http://127.0.0.1/active/spring.html (loading)"))
        << output;
    // The four-second script is allowed to finish. After that the page line loses "(loading)" and
    // shows the title.
    ASSERT_TRUE(core::RunLoop::main().runUntil([this] { return !screen->page->isLoading(); }, uitest::kCompletionMs));
    ASSERT_EQ(run("show\n", true), 0) << output;
    EXPECT_TRUE(printedLine("page \"slow\" http://127.0.0.1/active/spring.html")) << output;
}

} // namespace
