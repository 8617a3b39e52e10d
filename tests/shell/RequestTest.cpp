// A screen's request on the base screen, as a person sees it: the spinner
// while it runs, the service's message or the network toast when it goes
// wrong, and nothing at all once the screen is gone.

#include "api/endpoints/ZQOrderDelHttp.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "shell/ZQNavigationController.h"
#include "shell/ZQViewController.h"
#include "tests/support/AppDriver.h"

#include <gtest/gtest.h>

namespace {

// Path the driver's canned answers are registered under and its recorded requests are looked up
// by, in every test of this file.
constexpr const char* kDeletePath = "safe/order/del-order";
// A delete answer with flag 1, the shape the first test expects to reach the valid callback and to
// show no toast.
constexpr const char* kDeleted = R"({"flag":1,"msg":"","data":{}})";
using Strings = std::vector<std::string>;

// What the screen's callbacks saw; kept outside the screen, which may go.
struct Outcomes {
    // Callback names in the order they ran; tests compare the whole list, so "ended" coming before
    // the outcome is part of what they check.
    Strings seen;
};

// An order the person may delete with "删除".
class OrderScreen : public ZQViewController {
public:
    // The fixture holds the same Outcomes, so what the callbacks recorded can still be read after
    // the screen itself has been destroyed.
    explicit OrderScreen(std::shared_ptr<Outcomes> outcomes) : outcomes_(std::move(outcomes)) {}
    [[nodiscard]] std::string className() const override { return "OrderScreen"; }

    // Passed to send as its quiet option; the tests expect a failure then to run the failed
    // callback but show no toast.
    bool quiet = false;

    void viewDidLoad() override
    {
        ZQViewController::viewDidLoad();
        setTitle("订单详情");
        auto button = std::make_shared<ui::Button>(ui::Button::Type::Custom, ui::Rect(20, 20, 100, 44));
        button->setTitle("删除", ui::ControlState::Normal);
        // Tapping the button by its title, as the tests do, calls deleteOrder on this screen.
        addAction(*button, &OrderScreen::deleteOrder);
        view()->addSubview(button);
    }

    void deleteOrder()
    {
        auto http = ZQOrderDelHttp::create();
        // The first test finds this "88" again as the SafeOrderID field of the recorded request.
        http->parameter()->setSafeOrderID(core::Value("88"));
        // The callbacks capture a raw this; the screen-gone test expects none of them to run once
        // the screen is destroyed with its request still out.
        send(http, {.spinner = "加载中...",
                    .valid = [this](ZQOrderDelHttp&) { outcomes_->seen.push_back("valid"); },
                    .invalid = [this](ZQOrderDelHttp& answered) {
                        outcomes_->seen.push_back("invalid " + answered.errorMessage().text());
                    },
                    .failed = [this](const net::Error&) { outcomes_->seen.push_back("failed"); },
                    .ended = [this] { outcomes_->seen.push_back("ended"); },
                    .quiet = quiet});
    }

private:
    std::shared_ptr<Outcomes> outcomes_;
};

class RequestTest : public testing::Test {
protected:
    // The fixture's screen is shown as the root of a navigation controller before every test, so
    // its delete button is there for tap.
    void SetUp() override { app.show(std::make_shared<ZQNavigationController>(screen)); }

    static void setReachable(bool reachable)
    {
        // Reachable is set as WiFi; the failure test reads the toast that send picks from this
        // status.
        net::Reachability::shared().setStatusForTesting(reachable ? net::ReachabilityStatus::ViaWiFi
                                                                  : net::ReachabilityStatus::NotReachable);
    }

    apptest::AppDriver app;
    // Declared before screen, so it is initialized first; the screen's constructor takes it.
    std::shared_ptr<Outcomes> outcomes = std::make_shared<Outcomes>();
    std::shared_ptr<OrderScreen> screen = std::make_shared<OrderScreen>(outcomes);
};

TEST_F(RequestTest, TheSpinnerShowsUntilTheAnswerAndAValidAnswerIsTaken)
{
    // The fourth field delays the answer by 300 ms, so the spinner is still up when checked right
    // after the tap.
    app.answerRaw(kDeletePath, {200, "application/json", kDeleted, 300});
    app.tap("删除");
    EXPECT_EQ(app.spinnerTexts(), Strings{"加载中..."});
    app.waitForAnswers();
    // The spinner fades over the overlay animation time, so it leaves spinnerTexts only after this
    // advance.
    app.advance(ui::kOverlayAnimationMs);
    EXPECT_TRUE(app.spinnerTexts().empty());
    EXPECT_TRUE(app.toastTexts().empty());
    // The ended callback runs before valid.
    EXPECT_EQ(outcomes->seen, (Strings{"ended", "valid"}));
    ASSERT_EQ(app.requestsTo(kDeletePath).size(), 1u);
    EXPECT_EQ(app.requestsTo(kDeletePath)[0].field("SafeOrderID"), "88");
}

TEST_F(RequestTest, AFailureToastsByWhetherTheNetworkIsThere)
{
    struct Case {
        bool reachable;
        const char* toast;
    };
    // Same 500 answer, different toast: reachable gives "请求失败...", unreachable gives "请检查网络...".
    const Case cases[] = {{true, "请求失败..."}, {false, "请检查网络..."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.toast);
        // Outcomes live for the whole test, so each round starts from an empty list.
        outcomes->seen.clear();
        setReachable(c.reachable);
        // A 500 with a plain-text body reaches failed, not invalid, and takes the spinner down
        // along with showing the toast.
        app.answerRaw(kDeletePath, {500, "text/plain", "down", 0});
        app.tap("删除");
        app.waitForAnswers();
        EXPECT_EQ(app.toastTexts(), Strings{c.toast});
        EXPECT_TRUE(app.spinnerTexts().empty());
        EXPECT_EQ(outcomes->seen, (Strings{"ended", "failed"}));
        // Lets this round's toast go, since the next round expects its own toast as the only one.
        app.advance(2500);
    }
}

TEST_F(RequestTest, AnInvalidAnswerToastsTheServicesMessageUnlessQuiet)
{
    // Flag 0 reaches invalid, and the service's msg becomes both the toast and the errorMessage
    // the callback reads.
    app.answer(kDeletePath, R"({"flag":0,"msg":"订单已支付，不能删除","data":null})");
    app.tap("删除");
    app.waitForAnswers();
    EXPECT_EQ(app.toastTexts(), Strings{"订单已支付，不能删除"});
    EXPECT_EQ(outcomes->seen, (Strings{"ended", "invalid 订单已支付，不能删除"}));
    app.advance(2500);

    // From here the screen is quiet: its requests still run, and the later 500 calls failed with
    // no toast.
    screen->quiet = true;
    app.tap("删除");
    app.waitForAnswers();
    // The spinner covers the screen until it has faded.
    app.advance(ui::kOverlayAnimationMs);
    app.answerRaw(kDeletePath, {500, "text/plain", "down", 0});
    app.tap("删除");
    app.waitForAnswers();
    EXPECT_TRUE(app.toastTexts().empty());
    EXPECT_EQ(outcomes->seen.back(), "failed");
    app.advance(ui::kOverlayAnimationMs);
}

TEST_F(RequestTest, EachRequestHidesOnlyItsOwnSpinner)
{
    app.answerRaw(kDeletePath, {200, "application/json", kDeleted, 100});
    app.tap("删除");
    // A second spinner, shown straight on the screen while the request is out; ending the request
    // must leave it up.
    screen->showHudWithString("上传中...");
    app.waitForAnswers();
    app.advance(ui::kOverlayAnimationMs);
    EXPECT_EQ(app.spinnerTexts(), Strings{"上传中..."});
}

TEST_F(RequestTest, NothingHappensOnceTheScreenIsGone)
{
    auto top = std::make_shared<ZQViewController>();
    app.show(std::make_shared<ZQNavigationController>(top));
    auto detail = std::make_shared<OrderScreen>(outcomes);
    top->navigationController()->pushViewController(detail, false);
    app.answerRaw(kDeletePath, {200, "application/json", kDeleted, 300});
    // Called directly rather than tapped; the answer waits 300 ms, so the request is still out
    // when the screen goes.
    detail->deleteOrder();
    std::weak_ptr<OrderScreen> gone = detail;
    detail.reset();
    top->navigationController()->popViewControllerAnimated(false);
    // Expired proves no shared pointer to the screen is left, so the pending request does not keep
    // it alive.
    ASSERT_TRUE(gone.expired());

    app.waitForAnswers();
    // The answer arrived after the screen was destroyed, and neither a callback nor a toast
    // followed.
    EXPECT_TRUE(outcomes->seen.empty());
    EXPECT_TRUE(app.toastTexts().empty());
}

} // namespace
