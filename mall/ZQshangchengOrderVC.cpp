#include "mall/ZQshangchengOrderVC.h"

#include "mall/ZQShareItems.h"
#include "mall/ZQWebViewCtrl.h"
#include "platform/core/Settings.h"
#include "platform/core/Text.h"
#include "platform/ui/Image.h"

namespace {

// The states of a redemption code.
constexpr int kNotRedeemed = 0;
constexpr int kRedeemed = 1;
const ui::Color kRedeemedGrey = ui::Color::rgb(199, 199, 199);
constexpr std::size_t kExpiryDateLength = 11;

std::string rulesPage() { return core::Settings::current().webHost + "#/convert"; }

} // namespace

ZQshangchengOrderVC::ZQshangchengOrderVC() : ZQMallOrderVC("ZQshangchengOrderVC")
{
    outlet("totalNameLB", totalNameLB_);
    outlet("totalPriceLB", totalPriceLB_);
    outlet("nameLB", nameLB_);
    outlet("priceLB", priceLB_);
    outlet("propertyNameLB", propertyNameLB_);
    outlet("duihuamaNumLB", duihuamaNumLB_);
    outlet("duihuanImg", duihuanImg_);
    outlet("instimeLB", instimeLB_);
    outlet("duihuanStatusLB", duihuanStatusLB_);
    outlet("cityNameLB", cityNameLB_);
    action("setBtnAction", [this](ui::Control&) { setBtnAction(); });
    action("setshowShartAction", [this](ui::Control&) { setshowShartAction(); });
}

void ZQshangchengOrderVC::viewDidLoad()
{
    ZQMallOrderVC::viewDidLoad();
    duihuanStatusLB()->setText(framed(duihuanStatusLB()->text()));
    drawFrame(*duihuanStatusLB(), 4);
    sharePanel_.addShareView();
}

void ZQshangchengOrderVC::clearKeyboard()
{
    ZQMallOrderVC::clearKeyboard();
    sharePanel_.hideShareView();
}

std::string ZQshangchengOrderVC::expiryText(const std::string& expireTime)
{
    return "兑换有效期至:" + core::text::utf16Prefix(expireTime, kExpiryDateLength);
}

void ZQshangchengOrderVC::orderAnswered(const ZQOrderShowData& answer)
{
    answered_ = true;
    totalPriceLB()->setText(yuan(answer.OakPrice()));
    cityNameLB()->setText(answer.InsuranceCity().text());
    if (const auto service = firstService()) {
        showService(*service);
    }
}

void ZQshangchengOrderVC::showService(const ProductlistData& service)
{
    priceLB()->setText(yuanPerYear(service.Price()));
    instimeLB()->setText(expiryText(service.ExpireTime().text()));
    propertyNameLB()->setText(framed(service.PropertyName().text()));
    drawFrame(*propertyNameLB(), 4);
    duihuamaNumLB()->setText(service.ExchangeCode().text());
    nameLB()->setText(service.ProductName().text());
    switch (service.Status().intValue()) {
    case kRedeemed:
        duihuanImg()->setImage(ui::Image::named("yiduihuan"));
        duihuanStatusLB()->setTextColor(kRedeemedGrey);
        drawFrame(*duihuanStatusLB(), 4);
        break;
    case kNotRedeemed: duihuanImg()->setImage(ui::Image::named("weiduihun")); break;
    default: break;
    }
}

std::shared_ptr<ProductlistData> ZQshangchengOrderVC::firstService() const
{
    const auto services = orderShowHttp()->resultModel()->ProductList().list();
    if (!answered_ || !services || services->empty()) {
        return nullptr;
    }
    return services->items().front().as<ProductlistData>();
}

void ZQshangchengOrderVC::setBtnAction()
{
    if (!isInFront()) {
        return;
    }
    auto rules = std::make_shared<ZQWebViewCtrl>();
    rules->setUrl(rulesPage());
    rules->setHeadline("兑换码使用规则");
    rules->hidesBottomBarWhenPushed = true;
    pushNewViewController(rules);
}

void ZQshangchengOrderVC::setshowShartAction()
{
    const auto service = firstService();
    if (!service || service->Status().intValue() != kNotRedeemed) {
        return;
    }
    weixinCount_ =
        ZQShareItems::codeText(service->ProductName().text(), service->Price().text(), service->ExchangeCode().text());
    count_ = ZQShareItems::codeQQText(weixinCount_);
    sharePanel_.setItems(ZQShareItems::redemptionCode(weixinCount_, count_, rulesPage(), rulesPage()));
    sharePanel_.showShareView();
}
