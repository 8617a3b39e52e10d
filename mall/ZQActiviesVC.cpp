/*
 * A web page screen for activities that lets the page's script call native functions registered in
 * addBridge. viewDidLoad sets up the share panel and the gift request, registers the bridge and
 * loads the escaped address. A reload observer lives only between viewWillAppear and
 * viewWillDisappear. The session token and order ID reach only pages whose address the settings
 * trust, through forThisPage. The page's shareFunc fills the share fields, and choosing a share
 * target sends the gift request with the token and activity ID.
 */
#include "mall/ZQActiviesVC.h"

#include "api/ZQUserInfoAD.h"
#include "mall/ZQActivityFastVC.h"
#include "mall/ZQBuyServiceDetailVC.h"
#include "mall/ZQShareItems.h"
#include "order/ZQOrderListVC.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/core/Url.h"
#include "platform/ui/NavigationController.h"
#include "shell/ZQLoginVC.h"
#include "shell/ZQNavigationController.h"
#include "shell/ZQServiceCallAlert.h"

#include <utility>

namespace {

// Posting this notification reloads the page, but only while the screen is between appearing and
// disappearing.
constexpr const char* kReloadNotification = "activityVcReload";
constexpr const char* kDefaultShareTitle = "佩柯洛跨年车主服务月，途沃车险邀您来玩";
constexpr const char* kDefaultShareContent = "2亿豪礼来就送！名车、豪宅、大牌明星伺候等你来拿!";
// On these two pages, takeShareData fills in a default share link and picture; each path is
// appended to the activity host.
constexpr const char* kPreLotteryPage = "/active/prelottey/index.php";
constexpr const char* kLotteryPage = "/active/lottey/index.php";
constexpr const char* kActivityPicture = "/active/prelottey/images/fwy_img.jpg";
constexpr const char* kPreLotteryShareLink = "/active/prelottey/preshare.html";
constexpr const char* kLotteryShareLink = "/active/20151212/index.html";

// The value as the page's script describes it (a number as its decimal
// text); the empty text for no value (unset, null or "nil").
std::string scriptText(const core::Value& value)
{
    return core::isEmptyValue(value) ? std::string() : value.stringValue();
}

std::string firstArgument(const std::vector<core::Value>& args)
{
    return args.empty() ? std::string() : scriptText(args.front());
}

// An empty text counts as missing, so a page cannot blank out a default by sending an empty field.
std::string orDefault(const std::string& text, const std::string& fallback) { return text.empty() ? fallback : text; }

// The member's session token; empty for a guest.
std::string sessionToken()
{
    return ZQUserInfoAD::isLogin() ? ZQUserInfoAD::defaultUserInfoAD().userZQToken().stringValue() : std::string();
}

} // namespace

ZQActiviesVC::ZQActiviesVC() : ZQWebPageVC("ZQActiviesVC") {}

ZQActiviesVC::~ZQActiviesVC()
{
    // The observer is also removed here, for a screen destroyed while it was still registered.
    if (reloadObserver_) {
        core::NotificationCenter::defaultCenter().removeObserver(*reloadObserver_);
    }
}

void ZQActiviesVC::viewDidLoad()
{
    ZQWebPageVC::viewDidLoad();
    webView()->setClipsToBounds(false);
    webView()->setScalesPageToFit(true);
    sharePanel_.addShareView();
    // Choosing any share target sends the gift request; the chosen index is ignored.
    sharePanel_.setWillSend([this](int) { request(); });
    // One request object serves every share; its parameters are overwritten on each send.
    addGuessStarGiftHttp_ = ZQAddGuessStarGiftHttp::create();
    addBridge();
    const std::string address = pageAddress(webString_);
    // A text that does not escape to a web address loads nothing.
    if (!address.empty()) {
        loadAddress(address);
    }
}

std::string ZQActiviesVC::pageAddress(const std::string& webString)
{
    std::string address = core::escapeForUrl(webString);
    return core::Url::isWebAddress(address) ? address : std::string();
}

void ZQActiviesVC::viewWillAppear(bool animated)
{
    ZQWebPageVC::viewWillAppear(animated);
    // The guard keeps a repeated appearance from adding a second observer.
    if (!reloadObserver_) {
        reloadObserver_ = core::NotificationCenter::defaultCenter().addObserver(
            kReloadNotification, weak_from_this(), [this](const core::Notification&) { reloadWebview(); });
    }
}

void ZQActiviesVC::viewWillDisappear(bool animated)
{
    ZQWebPageVC::viewWillDisappear(animated);
    if (reloadObserver_) {
        core::NotificationCenter::defaultCenter().removeObserver(*reloadObserver_);
        reloadObserver_.reset();
    }
}

void ZQActiviesVC::reloadWebview()
{
    if (auto* page = webView()) {
        page->reload();
    }
}

void ZQActiviesVC::clearKeyboard()
{
    ZQWebPageVC::clearKeyboard();
    sharePanel_.hideShareView();
}

std::string ZQActiviesVC::activityPage(const std::string& path)
{
    std::string host = core::Settings::current().activityHost;
    // Trailing slashes are stripped, so the host 'host/' plus '/active/lottey/index.php' gives
    // 'host/active/lottey/index.php', with no double slash.
    while (!host.empty() && host.back() == '/') {
        host.pop_back();
    }
    return host + path;
}

bool ZQActiviesVC::isTrustedPage(const std::string& url)
{
    const auto& settings = core::Settings::current();
    return settings.isMakerWebPage(url) || settings.isActivityWebPage(url);
}

void ZQActiviesVC::pageDidLoad()
{
    // A script error of the page goes to the log, and to nobody else.
    webView()->scriptContext().setExceptionHandler(
        [address = webView()->shownAddress()](web::ScriptContext&, const web::ScriptException& error) {
            core::Log::line(address + ":" + error.message);
        });
    // An empty hasActivity_ reaches the page as the text "(null)".
    runScriptCall("isActivity", {hasActivity_.empty() ? "(null)" : hasActivity_});
    showPageTitle();
}

// The bridge.

void ZQActiviesVC::addBridge()
{
    using Function = core::Value (ZQActiviesVC::*)(const Arguments&);
    // The page's script calls these functions by these exact names, so renaming one breaks that
    // call.
    const std::pair<const char*, Function> functions[] = {
        {"loginArea", &ZQActiviesVC::loginArea},
        {"shareFunc", &ZQActiviesVC::shareFunc},
        {"insruanceDetail", &ZQActiviesVC::insruanceDetail},
        {"showShopGood", &ZQActiviesVC::showShopGood},
        {"orderPay", &ZQActiviesVC::orderPay},
        {"callPhone", &ZQActiviesVC::callPhone},
        {"closeWin", &ZQActiviesVC::closeWin},
        {"isApp", &ZQActiviesVC::isApp},
        {"isToken", &ZQActiviesVC::isToken},
        {"getOrderID", &ZQActiviesVC::getOrderID},
    };
    for (const auto& named : functions) {
        const Function function = named.second;
        // Each lambda copies its own member pointer, so every name reaches its own method.
        addNativeFunction(named.first, [this, function](const Arguments& args) { return (this->*function)(args); });
    }
}

core::Value ZQActiviesVC::loginArea(const Arguments&)
{
    const std::string token = sessionToken();
    // A logged-in member gets the token only if the calling page is trusted. A guest is shown the
    // login screen, unless another screen is already presented.
    if (!token.empty()) {
        return forThisPage(token);
    }
    if (!presentedViewController()) {
        presentViewController(std::make_shared<ZQNavigationController>(std::make_shared<ZQLoginVC>()), true);
    }
    return {};
}

core::Value ZQActiviesVC::shareFunc(const Arguments& args)
{
    // Without an argument, nothing is shared and the panel stays hidden.
    if (args.empty()) {
        return {};
    }
    takeShareData(args.front());
    showShareView();
    return {};
}

core::Value ZQActiviesVC::insruanceDetail(const Arguments& args)
{
    auto quote = std::make_shared<ZQActivityFastVC>();
    if (!args.empty()) {
        // An unset or null first argument gives the empty company ID.
        quote->setInsuranceCompanyID(firstArgument(args));
    }
    open(quote);
    return {};
}

core::Value ZQActiviesVC::showShopGood(const Arguments& args)
{
    const std::string productID = firstArgument(args);
    // A missing product ID opens nothing; a missing city or station falls back to the defaults.
    if (productID.empty()) {
        return {};
    }
    auto detail = std::make_shared<ZQBuyServiceDetailVC>();
    detail->ProductID = core::Value(productID);
    detail->cityStaionID = core::Value(orDefault(cityStaionID_, kDefaultStationID));
    detail->cityName = core::Value(orDefault(cityName_, kDefaultCityName));
    open(detail);
    return {};
}

core::Value ZQActiviesVC::orderPay(const Arguments&)
{
    open(std::make_shared<ZQOrderListVC>());
    return {};
}

core::Value ZQActiviesVC::callPhone(const Arguments&)
{
    ZQServiceCallAlert::show(weak_from_this());
    return {};
}

core::Value ZQActiviesVC::closeWin(const Arguments&)
{
    // The screen closes only when it is in front, so a call from a page behind another screen
    // leaves the stack unchanged.
    if (isInFront() && navigationController()) {
        navigationController()->popViewControllerAnimated(true);
    }
    return {};
}

core::Value ZQActiviesVC::isApp(const Arguments&) { return core::Value("1"); }

core::Value ZQActiviesVC::isToken(const Arguments&) { return forThisPage(sessionToken()); }

core::Value ZQActiviesVC::getOrderID(const Arguments&) { return forThisPage(orderID_); }

core::Value ZQActiviesVC::forThisPage(const std::string& value) const
{
    // An empty value and an untrusted caller both give kUndefined, so the script cannot tell a
    // guest from a refused page.
    if (value.empty() || !isTrustedPage(callingPage())) {
        return core::Value(kUndefined);
    }
    return core::Value(value);
}

void ZQActiviesVC::open(ui::ViewControllerPtr screen)
{
    // Screens are pushed only while this one is in front, so a script running behind another
    // screen cannot stack screens.
    if (!isInFront()) {
        return;
    }
    navigationController()->pushViewController(std::move(screen), true);
}

// Sharing.

void ZQActiviesVC::takeShareData(const core::Value& json)
{
    // The argument is JSON text. Anything that is not a JSON object leaves every field empty, so
    // the title and content take their defaults and the image and link stay empty.
    const auto parsed = core::parseJson(scriptText(json));
    const core::Value data = parsed && parsed->isDictionary() ? *parsed : core::Value();
    const auto field = [&data](const char* key) {
        const auto dictionary = data.dictionary();
        return dictionary ? scriptText(dictionary->get(key)) : std::string();
    };
    shareTitle_ = orDefault(field("title"), kDefaultShareTitle);
    imageUrlString_ = field("imgurl");
    shareContentString_ = orDefault(field("content"), kDefaultShareContent);
    shareUrlString_ = field("url");
    activityID_ = field("ActivityID");
    // Only the two lottery pages get defaults. For example, on the pre-lottery page an empty url
    // becomes the activity host plus the preshare path, while other pages keep exactly what the
    // page sent.
    const char* defaultLink = webString_ == activityPage(kPreLotteryPage) ? kPreLotteryShareLink
                              : webString_ == activityPage(kLotteryPage)  ? kLotteryShareLink
                                                                          : nullptr;
    if (!defaultLink) {
        return;
    }
    imageUrlString_ = orDefault(imageUrlString_, activityPage(kActivityPicture));
    shareUrlString_ = orDefault(shareUrlString_, activityPage(defaultLink));
}

void ZQActiviesVC::showShareView()
{
    sharePanel_.setItems(ZQShareItems::activity(shareTitle_, shareContentString_, shareUrlString_, imageUrlString_,
                                                activityPage(kActivityPicture)));
    sharePanel_.showShareView();
}

void ZQActiviesVC::request()
{
    // A field without a value is left out of the form.
    const auto valueOf = [](const std::string& text) { return text.empty() ? core::Value() : core::Value(text); };
    // The token and activity ID are read at send time, so a login after the share panel opened is
    // included.
    addGuessStarGiftHttp_->parameter()->setToken(valueOf(sessionToken()));
    addGuessStarGiftHttp_->parameter()->setActivityID(valueOf(activityID_));
    send(addGuessStarGiftHttp_, {.spinner = "加载中..."});
}
