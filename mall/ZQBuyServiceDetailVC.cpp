/*
 * Shows a mall product and orders it. viewDidLoad sends the detail request, and the answer (setUI)
 * fills the labels, the HTML description, the tag pictures and, when the product has properties, a
 * wrapping row of chips in the upper area. The chosen chip lives in btnTagNum_ (its tag, -1 for
 * none) and selectedPropertyID_, which the order request sends; num_ starts at 1 so that the first
 * chip layout chooses the first property. After the description page loads, its height sizes the
 * scroll area below it. Paying needs a login, and a generated order opens the confirm screen.
 */
#include "mall/ZQBuyServiceDetailVC.h"

#include "api/ZQUserInfoAD.h"
#include "order/ZQOrderConfirmVC.h"
#include "platform/core/Text.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "shell/ZQLoginVC.h"
#include "shell/ZQNavigationController.h"
#include "shell/ZQPalette.h"
#include "shell/ZQUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

using ZQPalette::kOrange;
// The title colour of a chip that is not highlighted.
const ui::Color kChipText = ui::Color::rgb(51, 51, 51);
using ZQPalette::kBackground;
using ZQPalette::kLightGrey;
// The width of a chip's character, and what a chip adds to its title.
constexpr double kCharacterWidth = 13;
constexpr double kChipPadding = 8;
constexpr double kChipGap = 10;
constexpr double kFirstChipX = 10;
constexpr double kFirstRowY = 25;
// The extra height the description page gets but on a 1242 x 2208 screen.
constexpr double kPageAllowance = 450;
constexpr const char* kHotTag = "热";

// "返积分%0.1f%%" of the rebate.
std::string rebateText(const core::Value& rebatePercent)
{
    char text[64];
    // There is no zero check here; showProduct only calls this when the integer value is at least
    // 1. For example, 2.5 gives "返积分2.5%".
    std::snprintf(text, sizeof text, "返积分%0.1f%%", rebatePercent.doubleValue());
    return text;
}

// Whether the screen has 1242 x 2208 pixels.
bool isPlusScreen()
{
    const auto& screen = ui::Screen::main();
    const ui::Rect bounds = screen.bounds();
    // The check compares exact pixels, points times scale: 414 x 736 points at scale 3 gives 1242
    // x 2208.
    return bounds.width() * screen.scale() == 1242 && bounds.height() * screen.scale() == 2208;
}

} // namespace

ZQBuyServiceDetailVC::ZQBuyServiceDetailVC() : ZQViewController("ZQBuyServiceDetailVC")
{
    outlet("aboveView", aboveView_);
    outlet("belowScrollView", belowScrollView_);
    outlet("payView", payView_);
    outlet("serviceNameLB", serviceNameLB_);
    outlet("commodRepresentLB", commodRepresentLB_);
    outlet("moneyLB", moneyLB_);
    outlet("unitLB", unitLB_);
    outlet("unitDetailLB", unitDetailLB_);
    outlet("rebatePercentLB", rebatePercentLB_);
    outlet("listImgView", listImgView_);
    outlet("taghotImage", taghotImage_);
    outlet("tagnewImage", tagnewImage_);
    outlet("webView", webView_);
    outlet("paymentLB", paymentLB_);
    outlet("paymentDetailLB", paymentDetailLB_);
    outlet("paymentUnitLB", paymentUnitLB_);
    outlet("payBtn", payBtn_);
    action("setPayAction", [this](ui::Control&) { setPayAction(); });
    action("setPhoneAction", [this](ui::Control&) { setPhoneAction(); });
}

ZQBuyServiceDetailVC::~ZQBuyServiceDetailVC()
{
    if (auto page = webView_.lock()) {
        page->setDelegate({});
    }
}

void ZQBuyServiceDetailVC::viewDidLoad()
{
    ZQViewController::viewDidLoad();
    setTitle("商品详情");
    taghotImage()->setHidden(true);
    tagnewImage()->setHidden(true);
    view()->setBackgroundColor(kBackground);
    auto& page = *webView();
    page.setDelegate(as<web::WebViewDelegate>());
    page.setClipsToBounds(false);
    page.setHidden(true);
    setCallBarButton();
    // -1 means no chip is highlighted; num_ = 1 makes the next chip layout choose the first
    // property.
    btnTagNum_ = -1;
    num_ = 1;
    // The layout's height is saved before any chips exist, because setAboveView recomputes the
    // area's height from this base on every rebuild; without it, the height would grow with each
    // tap.
    aboveHeight_ = aboveView()->frame().height();
    productDetailHttp_ = ProductDetailHttp::create();
    orderGenerateHttp_ = OrderGenerateHttp::create();
    requestProductDetaiList();
    payBtn()->layer().setCornerRadius(8);
}

void ZQBuyServiceDetailVC::requestProductDetaiList()
{
    productDetailHttp_->parameter()->setProductID(ProductID);
    // A spinner shows during loading, and only a valid answer reaches setUI.
    send(productDetailHttp_,
         {.spinner = "加载中...", .valid = [this](ProductDetailHttp& answered) { setUI(*answered.resultModel()); }});
}

void ZQBuyServiceDetailVC::setUI(const ProductDetailData& answer)
{
    // Chips are built only when the answer carries product info and properties(), which reads
    // productDetailHttp_'s result model rather than `answer`, is not empty.
    if (!core::isEmptyValue(answer.valueForKey("prodoctInfo"))) {
        if (const auto product = answer.prodoctInfo()) {
            showProduct(*product);
        }
        if (!properties().empty()) {
            setAboveView();
        }
    }
    // Tags are shown even when the answer has no product info.
    showTags(answer.Tags());
}

void ZQBuyServiceDetailVC::showProduct(const ProdoctInfo& product)
{
    // The page is still hidden; pageMeasured shows it once its height is known.
    webView()->loadHTMLString(product.DetailImg().text());
    commodRepresentLB()->setText(product.ProductDetail().text());
    serviceNameLB()->setText(product.Name().text());
    moneyLB()->setText("¥" + product.Price().text());
    const auto category = product.Category().intValue();
    // Any other category leaves the unit label with the layout's text.
    if (category == 1) {
        unitDetailLB()->setText("元/年");
    } else if (category == 2) {
        unitDetailLB()->setText("元");
    }
    // With no deposit (below 1), the payment labels are hidden; otherwise the price label shows
    // the deposit instead, e.g. Deposit 200 gives "¥200" with "元".
    if (product.Deposit().intValue() < 1) {
        paymentLB()->setHidden(true);
        paymentDetailLB()->setHidden(true);
        paymentUnitLB()->setHidden(true);
    } else {
        moneyLB()->setText("¥" + product.Deposit().text());
        unitDetailLB()->setText("元");
    }
    ZQUtils::showPicture(*listImgView(), product.ListImg().text(), "ios_morentupian");
    listImgView()->layer().setCornerRadius(5);
    // A rebate below 1, such as 0.5, leaves the label with the layout's text.
    if (product.RebatePercent().intValue() >= 1) {
        rebatePercentLB()->setText(rebateText(product.RebatePercent()));
    }
}

void ZQBuyServiceDetailVC::showTags(const core::Value& tags)
{
    const auto list = tags.list();
    if (!list || list->empty()) {
        return;
    }
    // When the first tag is "热", the layout's pictures are kept; otherwise the first view gets the
    // "new" picture and, with two tags or more, the second view gets the "hot" one.
    const bool hotFirst = list->items().front().text() == kHotTag;
    taghotImage()->setHidden(false);
    if (list->size() == 1) {
        if (!hotFirst) {
            taghotImage()->setImage(ui::Image::named("list-tagnew"));
        }
        tagnewImage()->setHidden(true);
        return;
    }
    if (!hotFirst) {
        taghotImage()->setImage(ui::Image::named("list-tagnew"));
        tagnewImage()->setImage(ui::Image::named("list-taghot"));
    }
    tagnewImage()->setHidden(false);
}

std::vector<std::shared_ptr<PropertiesDetail>> ZQBuyServiceDetailVC::properties() const
{
    std::vector<std::shared_ptr<PropertiesDetail>> found;
    // A missing or non-list property value gives no properties.
    const auto list = productDetailHttp_->resultModel()->property().list();
    if (!list) {
        return found;
    }
    for (const auto& item : list->items()) {
        auto property = item.as<PropertiesDetail>();
        // An item that is not a PropertiesDetail becomes an empty one, so indexes keep matching
        // the chip tags kChipTag + i.
        found.push_back(property ? property : std::make_shared<PropertiesDetail>());
    }
    return found;
}

void ZQBuyServiceDetailVC::setAboveView()
{
    const auto all = properties();
    if (all.empty()) {
        return;
    }
    if (auto previous = chipView_.lock()) {
        // The previous chip area is removed so that rebuilding after each tap does not stack
        // areas.
        previous->removeFromSuperview();
    }
    const double screenWidth = ZQUtils::GetFullScreeWidth();
    // The height of 100 is temporary; it is replaced once the last row is known.
    auto area = std::make_shared<ui::View>(ui::Rect(0, kChipAreaY, screenWidth, 100));
    double x = kFirstChipX;
    double y = kFirstRowY;
    double previousWidth = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const auto& property = *all[i];
        const auto length = static_cast<double>(core::text::utf16Length(property.PropertyName().text()));
        // The width is 13 per UTF-16 unit plus 8, capped at the screen width minus 30: "黑色" (2
        // units) gives 34.
        const double width = std::min(kCharacterWidth * length + kChipPadding, screenWidth - 30);
        if (i > 0) {
            // x moves past the previous chip plus the 10-point gap. On a 375-wide screen, x = 340
            // with a 50-wide chip gives 390 > 375, so the chip wraps to x = 10 on the next row.
            x += previousWidth + kChipGap;
            // A chip that would pass the screen's edge starts a new row.
            if (x + width > screenWidth) {
                x = kFirstChipX;
                y += kRowStep;
            }
        }
        previousWidth = width;
        const int tag = kChipTag + static_cast<int>(i);
        // With a single property, its chip is chosen on every layout, so tapping it again leaves
        // it highlighted.
        if (num_ == 1 || all.size() == 1) {
            btnTagNum_ = tag;
            choose(property);
            num_ = 0;
        }
        auto chip = std::make_shared<ui::Button>(ui::Button::Type::Custom, ui::Rect(x, y, width, kChipHeight));
        chip->setTitleFont(ui::Font::system(14));
        chip->setTitle(property.PropertyName().text(), ui::ControlState::Normal);
        chip->setTag(tag);
        chip->layer().setBorderWidth(0.5);
        chip->layer().setBorderColor(kOrange);
        chip->layer().setCornerRadius(5);
        // btnTagNum_ may have just been set above, so the first chip is drawn highlighted on the
        // first layout.
        const bool highlighted = tag == btnTagNum_;
        chip->setTitleColor(highlighted ? ui::Color::white() : kChipText, ui::ControlState::Normal);
        chip->setBackgroundColor(highlighted ? kOrange : ui::Color::white());
        // The target is held weakly; a tap hands the chip's tag to setBtnAction.
        chip->addTarget(
            weak_from_this(), [this](ui::Control& tapped) { setBtnAction(tapped.tag()); }, ui::TouchUpInside);
        area->addSubview(chip);
    }
    // The divider sits on the last pixel of the last row.
    auto line = std::make_shared<ui::View>(ui::Rect(0, y + kRowStep - 1, screenWidth, 1));
    line->setBackgroundColor(kLightGrey);
    area->addSubview(line);
    // The area's height now covers every row: the last row's y plus one row step.
    area->setFrame(ui::Rect(0, kChipAreaY, screenWidth, y + kRowStep));
    aboveView()->addSubview(area);
    chipView_ = area;
    // The height the layout gave the upper area, and the chips' rows.
    const ui::Rect above = aboveView()->frame();
    // The upper area grows from the saved base by the last row's y plus 25: with one row (y = 25),
    // that is base + 50.
    aboveView()->setFrame(ui::Rect(above.x(), above.y(), above.width(), aboveHeight_ + y + kFirstRowY));
    // The scroll view is refitted to the new bottom of the upper area.
    placeScrollView();
}

std::vector<ui::Button*> ZQBuyServiceDetailVC::chips() const
{
    std::vector<ui::Button*> shown;
    const auto area = chipView_.lock();
    if (!area) {
        return shown;
    }
    for (const auto& view : area->subviews()) {
        // The divider line is not a button, so only chips are collected.
        if (auto* chip = dynamic_cast<ui::Button*>(view.get())) {
            shown.push_back(chip);
        }
    }
    return shown;
}

void ZQBuyServiceDetailVC::placeScrollView()
{
    auto& scroll = *belowScrollView();
    const double top = aboveView()->frame().maxY();
    const double bottom = payView()->frame().y();
    // The scroll view fills the gap between the upper area's bottom and the pay view's top, and
    // never goes below zero height.
    scroll.setFrame(ui::Rect(0, top, scroll.frame().width(), std::max(0.0, bottom - top)));
}

void ZQBuyServiceDetailVC::setBtnAction(int tag)
{
    const auto all = properties();
    const int index = tag - kChipTag;
    // Tags that map to no property are ignored.
    if (index < 0 || index >= static_cast<int>(all.size())) {
        return;
    }
    // Tapping the highlighted chip clears the highlight; either way, choose runs after the
    // relayout, so the price and selectedPropertyID_ take this property.
    btnTagNum_ = tag == btnTagNum_ ? -1 : tag;
    setAboveView();
    choose(*all[static_cast<std::size_t>(index)]);
}

void ZQBuyServiceDetailVC::choose(const PropertiesDetail& property)
{
    moneyLB()->setText(property.Price().text());
    selectedPropertyID_ = property.PropertyID().text();
}

void ZQBuyServiceDetailVC::webViewDidFinishLoad(web::WebView& page)
{
    // The measured height comes back as text to pageMeasured through whileAlive.
    page.evaluate("document.body.scrollHeight", whileAlive(&ZQBuyServiceDetailVC::pageMeasured));
}

void ZQBuyServiceDetailVC::pageMeasured(const std::string& pageHeight)
{
    auto shown = webView_.lock();
    // The web view is held weakly and may already be gone when the answer arrives.
    if (!shown) {
        return;
    }
    auto& page = *shown;
    double measured = core::Value(pageHeight).doubleValue();
    // A non-number, an infinite value or a height above kMostPageHeight falls back to
    // kLeastPageHeight; the height is then floored and kept at least that large. For example,
    // "1234.6" within range gives 1234.
    if (!std::isfinite(measured) || measured > kMostPageHeight) {
        measured = kLeastPageHeight;
    }
    const double height = std::floor(std::max(measured, kLeastPageHeight));
    auto& scroll = *belowScrollView();
    scroll.setContentSize(ui::Size{static_cast<double>(ZQUtils::GetScreeWidth()), height});
    page.setHidden(false);
    const ui::Rect frame = page.frame();
    // Every screen but 1242 x 2208 gets 450 extra points of page height.
    page.setFrame(ui::Rect(frame.x(), frame.y(), frame.width(), isPlusScreen() ? height : height + kPageAllowance));
}

void ZQBuyServiceDetailVC::setPhoneAction() { callServicePhone(); }

void ZQBuyServiceDetailVC::setPayAction()
{
    if (!isInFront()) {
        // Taps are ignored unless this screen is in front.
        return;
    }
    if (!ZQUserInfoAD::isLogin()) {
        // The login screen is presented inside a navigation controller, and no order is requested,
        // so after logging in the member taps pay again.
        presentViewController(std::make_shared<ZQNavigationController>(std::make_shared<ZQLoginVC>()), true);
        return;
    }
    requestGenerateOrder();
}

void ZQBuyServiceDetailVC::requestGenerateOrder()
{
    auto& sent = *orderGenerateHttp_->parameter();
    sent.setToken(ZQUserInfoAD::defaultUserInfoAD().userZQToken());
    // An empty selection is sent as an empty value, not as an empty string.
    sent.setPropertyID(selectedPropertyID_.empty() ? core::Value() : core::Value(selectedPropertyID_));
    sent.setProductID(ProductID);
    const bool noStation = core::isEmptyValue(cityStaionID) || cityStaionID.text().empty();
    // A station that is an empty value or empty text is sent as an empty value.
    sent.setCity(noStation ? core::Value() : cityStaionID);
    send(orderGenerateHttp_, {.spinner = "加载中...",
                              .valid = [this](OrderGenerateHttp& answered) { openPayment(answered.resultModel()); }});
}

void ZQBuyServiceDetailVC::openPayment(const std::shared_ptr<OrderGenerate>& order)
{
    auto payment = std::make_shared<ZQOrderConfirmVC>();
    payment->setOrderBOOL(false);
    payment->setOrderInfo(order);
    payment->setUnite_pay_id(order->UnitePayID().text());
    payment->setCityName(cityName.text());
    payment->setOrderID(order->SafeOrderID().text());
    // The confirm screen gets the order, its unified payment id, the city name and the order id
    // before it is pushed.
    pushNewViewController(payment);
}
