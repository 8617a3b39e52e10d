#pragma once

#include "api/endpoints/OrderGenerateHttp.h"
#include "api/endpoints/ProductDetailHttp.h"
#include "platform/core/Value.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/web/WebView.h"
#include "platform/web/WebViewDelegate.h"
#include "shell/ZQViewController.h"

#include <memory>
#include <string>
#include <vector>

// The mall product detail "商品详情": the product's name, description,
// price with its unit (or the deposit), points rebate, "hot" and "new"
// tags, its description page, and a row of chips, one per property (a
// variant with its own price). The buy button creates a shop order for
// the chosen property in the city station and hands the new order to the
// mall-order payment "支付"; a guest is asked to log in first. The right
// bar button and the layout's phone button call customer service.
class ZQBuyServiceDetailVC : public ZQViewController, public web::WebViewDelegate {
public:
    // The chips' first tag; a chip's tag is this plus its property's index.
    static constexpr int kChipTag = 100;
    // Where the chips' area lies in the upper area, and its rows.
    static constexpr double kChipAreaY = 85;
    static constexpr double kChipHeight = 30;
    static constexpr double kRowStep = 40;
    // The least height of the description page; a height the page gives
    // that is not a number, or is beyond the most, is taken as the least.
    static constexpr double kLeastPageHeight = 400;
    static constexpr double kMostPageHeight = 100000;

    ZQBuyServiceDetailVC();
    ~ZQBuyServiceDetailVC() override;
    [[nodiscard]] std::string className() const override { return "ZQBuyServiceDetailVC"; }

    void viewDidLoad() override;

    // The buy button.
    void setPayAction();
    // The layout's phone button.
    void setPhoneAction();
    // A tap on the chip with the tag: it becomes the highlighted chip, or
    // loses the highlight when it had it; the order takes its property
    // either way.
    void setBtnAction(int tag);

    // The description page has come: the page gets its height.
    void webViewDidFinishLoad(web::WebView& webView) override;

    // Set by the opener.
    // The product to show and to order.
    core::Value ProductID;
    // The city-station id sent as the shop order's city (none from a web page's link).
    core::Value cityStaionID;
    // The station's name, handed on to the payment screen.
    core::Value cityName;

    [[nodiscard]] ui::View* aboveView() const { return aboveView_.lock().get(); }
    [[nodiscard]] ui::ScrollView* belowScrollView() const { return belowScrollView_.lock().get(); }
    [[nodiscard]] ui::View* payView() const { return payView_.lock().get(); }
    [[nodiscard]] ui::Label* serviceNameLB() const { return serviceNameLB_.lock().get(); }
    [[nodiscard]] ui::Label* commodRepresentLB() const { return commodRepresentLB_.lock().get(); }
    [[nodiscard]] ui::Label* moneyLB() const { return moneyLB_.lock().get(); }
    [[nodiscard]] ui::Label* unitLB() const { return unitLB_.lock().get(); }
    [[nodiscard]] ui::Label* unitDetailLB() const { return unitDetailLB_.lock().get(); }
    [[nodiscard]] ui::Label* rebatePercentLB() const { return rebatePercentLB_.lock().get(); }
    [[nodiscard]] ui::ImageView* listImgView() const { return listImgView_.lock().get(); }
    [[nodiscard]] ui::ImageView* taghotImage() const { return taghotImage_.lock().get(); }
    [[nodiscard]] ui::ImageView* tagnewImage() const { return tagnewImage_.lock().get(); }
    [[nodiscard]] web::WebView* webView() const { return webView_.lock().get(); }
    [[nodiscard]] ui::Label* paymentLB() const { return paymentLB_.lock().get(); }
    [[nodiscard]] ui::Label* paymentDetailLB() const { return paymentDetailLB_.lock().get(); }
    [[nodiscard]] ui::Label* paymentUnitLB() const { return paymentUnitLB_.lock().get(); }
    [[nodiscard]] ui::Button* payBtn() const { return payBtn_.lock().get(); }

    // The chips as laid out now, in the order of the properties.
    [[nodiscard]] std::vector<ui::Button*> chips() const;
    // The tag of the highlighted chip, -1 for none.
    [[nodiscard]] int btnTagNum() const { return btnTagNum_; }
    // The property the shop order carries; empty before one is chosen.
    [[nodiscard]] const std::string& selectedPropertyID() const { return selectedPropertyID_; }

private:
    // The description page answered its height: the page is laid out with it.
    void pageMeasured(const std::string& pageHeight);
    void requestProductDetaiList();
    void requestGenerateOrder();
    // The payment of the shop order just created.
    void openPayment(const std::shared_ptr<OrderGenerate>& order);
    void setUI(const ProductDetailData& answer);
    void showProduct(const ProdoctInfo& product);
    void showTags(const core::Value& tags);
    // Lays the property chips out (again), replacing any laid out before.
    void setAboveView();
    [[nodiscard]] std::vector<std::shared_ptr<PropertiesDetail>> properties() const;
    void choose(const PropertiesDetail& property);
    // Puts the description's scroll view right under the upper area.
    void placeScrollView();

    std::shared_ptr<ProductDetailHttp> productDetailHttp_;
    std::shared_ptr<OrderGenerateHttp> orderGenerateHttp_;
    int btnTagNum_ = -1;
    int num_ = 1;
    std::string selectedPropertyID_;
    // The upper area's height in the layout, before the chips.
    double aboveHeight_ = 0;
    std::weak_ptr<ui::View> chipView_;

    std::weak_ptr<ui::View> aboveView_;
    std::weak_ptr<ui::ScrollView> belowScrollView_;
    std::weak_ptr<ui::View> payView_;
    std::weak_ptr<ui::Label> serviceNameLB_;
    std::weak_ptr<ui::Label> commodRepresentLB_;
    std::weak_ptr<ui::Label> moneyLB_;
    std::weak_ptr<ui::Label> unitLB_;
    std::weak_ptr<ui::Label> unitDetailLB_;
    std::weak_ptr<ui::Label> rebatePercentLB_;
    std::weak_ptr<ui::ImageView> listImgView_;
    std::weak_ptr<ui::ImageView> taghotImage_;
    std::weak_ptr<ui::ImageView> tagnewImage_;
    std::weak_ptr<web::WebView> webView_;
    std::weak_ptr<ui::Label> paymentLB_;
    std::weak_ptr<ui::Label> paymentDetailLB_;
    std::weak_ptr<ui::Label> paymentUnitLB_;
    std::weak_ptr<ui::Button> payBtn_;
};
