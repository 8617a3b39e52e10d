/*
 * Runs the in-app web page. viewDidLoad sets up the title, the optional share button, the share
 * panel and the spinner, then loads the address. Every navigation passes through shouldOpenLink,
 * which turns "tq" links into pushes of app screens and, during a bank payment, refuses any host
 * other than the bank pages. pageDidLoad hands the page a token and an app flag through script
 * calls. bankPayment_, bankSaidPaid_ and paymentUnderWay_ together decide when the payment is
 * reported ended: on "pay-success" from a bank page, or when the page leaves its navigation before
 * that.
 */
#include "mall/ZQWebViewCtrl.h"

#include "account/ZQMyPointsVC.h"
#include "api/ZQUserInfoAD.h"
#include "mall/ZQBuyServiceDetailVC.h"
#include "mall/ZQBuyServiceListVC.h"
#include "mall/ZQShareFriendVC.h"
#include "mall/ZQShareItems.h"
#include "order/ZQOrderListVC.h"
#include "order/ZQPayDoneVC.h"
#include "order/ZQPaymentResultWatch.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/core/Url.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"

namespace {

// Empty pieces are kept. "tq:product-detail:42" gives {"tq","product-detail","42"}, "a::b" gives
// {"a","","b"}, and empty text gives {""}.
std::vector<std::string> splitAtColons(const std::string& text)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const auto colon = text.find(':', start);
        parts.push_back(text.substr(start, colon == std::string::npos ? std::string::npos : colon - start));
        if (colon == std::string::npos) {
            return parts;
        }
        start = colon + 1;
    }
}

} // namespace

ZQWebViewCtrl::ZQWebViewCtrl() = default;

std::shared_ptr<ZQWebViewCtrl> ZQWebViewCtrl::advertisementPage(const std::string& address)
{
    if (!core::Url::isWebAddress(address)) {
        return nullptr;
    }
    auto web = std::make_shared<ZQWebViewCtrl>();
    web->setUrl(address);
    web->setShareHide(false);
    // A true shareBool_ makes the page's title replace the headline after each load.
    web->setShareBool(true);
    web->hidesBottomBarWhenPushed = true;
    return web;
}

void ZQWebViewCtrl::viewDidLoad()
{
    ZQWebPageVC::viewDidLoad();
    setTitle(headline_);
    if (!shareHide_) {
        addShareBtn();
    }
    sharePanel_.addShareView();
    // These first items use the headline; rightNavAction rebuilds them with the title shown at
    // that moment.
    sharePanel_.setItems(ZQShareItems::webPage(headline_, url_));
    webView()->setScalesPageToFit(true);
    auto spinner = std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorView::Style::White);
    spinner->setFrame({0, 0, 32, 32});
    spinner->setCenter(view()->bounds().center());
    view()->addSubview(spinner);
    spinner_ = spinner;
    // An address that is not http or https is never loaded, and the page stays blank.
    if (core::Url::isWebAddress(url_)) {
        loadAddress(url_);
    }
}

void ZQWebViewCtrl::viewWillAppear(bool animated)
{
    ZQWebPageVC::viewWillAppear(animated);
    // Puts the panel back below the view each time the page appears, for example on returning from
    // a pushed screen.
    sharePanel_.moveBelowView();
}

void ZQWebViewCtrl::viewDidDisappear(bool animated)
{
    ZQWebPageVC::viewDidDisappear(animated);
    // Still in its navigation, the page is covered, not left.
    if (parentViewController()) {
        return;
    }
    // Releasing the mark lets another payment start.
    paymentUnderWay_.reset();
    // Left before it said so, the bank's page may still have taken the payment.
    if (bankPayment_ && !bankSaidPaid_) {
        ZQPaymentResultWatch::paymentEnded();
    }
}

void ZQWebViewCtrl::addShareBtn()
{
    auto button = std::make_shared<ui::Button>(ui::Button::Type::Custom, ui::Rect(0, 0, 60, 30));
    button->setTitle("分享", ui::ControlState::Normal);
    button->setTitleColor(ui::Color::rgb(51, 51, 51), ui::ControlState::Normal);
    addAction(*button, &ZQWebViewCtrl::rightNavAction);
    navigationItem().setRightBarButtonItem(std::make_shared<ui::BarButtonItem>(button));
}

void ZQWebViewCtrl::rightNavAction()
{
    // The share carries the title shown now and the address opened.
    sharePanel_.setItems(ZQShareItems::webPage(title(), url_));
    sharePanel_.showShareView();
}

void ZQWebViewCtrl::clearKeyboard()
{
    ZQWebPageVC::clearKeyboard();
    sharePanel_.hideShareView();
}

std::optional<ZQWebViewCtrl::Command> ZQWebViewCtrl::commandOf(const std::string& url)
{
    // Escapes are decoded first, so an encoded colon also splits the parts.
    auto text = core::percentDecode(url);
    if (!text) {
        return std::nullopt;
    }
    for (auto at = text->find("tq://"); at != std::string::npos; at = text->find("tq://", at)) {
        text->replace(at, 5, "tq:");
    }
    auto parts = splitAtColons(*text);
    if (parts.size() < 2 || parts[0] != "tq") {
        return std::nullopt;
    }
    return Command{parts[1], std::vector<std::string>(parts.begin() + 2, parts.end())};
}

bool ZQWebViewCtrl::shouldOpenLink(const web::UrlRequest& request, web::NavigationType)
{
    if (const auto command = commandOf(request.url)) {
        run(*command);
        return true;
    }
    // During a bank payment, every link that is not a command is checked against the bank page
    // hosts.
    if (bankPayment_ && !core::Settings::current().isBankPage(request.url)) {
        refuseBankPage();
        return false;
    }
    return true;
}

void ZQWebViewCtrl::refuseBankPage()
{
    core::Log::line("bank payment: the page would leave the bank page hosts");
    openBankResult(false)->showText(kUntrustedBankPage);
}

std::shared_ptr<ZQPayDoneVC> ZQWebViewCtrl::openBankResult(bool paid)
{
    // The result screen gets the order values set on this page.
    auto done = std::make_shared<ZQPayDoneVC>();
    done->payOK = paid;
    done->fromZhPay = true;
    done->orderID = orderID_;
    done->isOrderPay = isOrderPay_;
    done->UnitePayID = unitePayID_;
    done->isStore = isStore_;
    open(done, false);
    return done;
}

void ZQWebViewCtrl::run(const Command& command)
{
    const auto& name = command.name;
    if (name == "product-detail") {
        // A product detail needs a non-empty first argument.
        if (command.arguments.empty() || command.arguments.front().empty()) {
            return;
        }
        auto detail = std::make_shared<ZQBuyServiceDetailVC>();
        detail->ProductID = core::Value(command.arguments.front());
        open(detail, false);
    } else if (name == "product-list") {
        open(std::make_shared<ZQBuyServiceListVC>(), false);
    } else if (name == "member-invite") {
        open(std::make_shared<ZQShareFriendVC>(), true);
    } else if (name == "order") {
        open(std::make_shared<ZQOrderListVC>(), true);
    } else if (name == "point") {
        open(std::make_shared<ZQMyPointsVC>(), true);
    } else if (name == "pay-success") {
        // Only the bank's own page, where it came from in the end, says so.
        if (!bankPayment_ || !core::Settings::current().isBankPage(webView()->loadedAddress())) {
            return;
        }
        // Setting the flag keeps viewDidDisappear from ending the payment a second time when the
        // page is later left.
        bankSaidPaid_ = true;
        paymentUnderWay_.reset();
        ZQPaymentResultWatch::paymentEnded();
        openBankResult(true);
    }
    // "login" and any other command change nothing.
}

void ZQWebViewCtrl::open(ui::ViewControllerPtr screen, bool hidesBottomBar)
{
    auto* navigation = navigationController();
    if (!navigation) {
        return;
    }
    // A false value leaves the screen's own bottom-bar setting untouched.
    if (hidesBottomBar) {
        screen->hidesBottomBarWhenPushed = true;
    }
    navigation->pushViewController(std::move(screen), true);
}

void ZQWebViewCtrl::pageDidStartLoad()
{
    if (auto spinner = spinner_.lock()) {
        spinner->startAnimating();
    }
}

void ZQWebViewCtrl::pageDidLoad()
{
    if (auto spinner = spinner_.lock()) {
        spinner->stopAnimating();
    }
    const auto& session = ZQUserInfoAD::defaultUserInfoAD();
    const std::string token = session.userZQToken().stringValue();
    const bool trusted = core::Settings::current().isMakerWebPage(webView()->loadedAddress());
    // The token goes only to the maker's pages and only when it is non-empty; every other page
    // gets the string "(null)".
    runScriptCall("getInfoDetail", {trusted && !token.empty() ? token : "(null)"});
    runScriptCall("isApp", {"1"});
    if (shareBool_) {
        showPageTitle();
    }
}
