#pragma once

#include "mall/ZQMallOrderVC.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <memory>

// "订单详情" of a mall order not yet paid (or cancelled): the product with
// its picture, framed property, price per year and points rebate, the
// order's total and city station, and the pay bar whose button hands the
// order to the mall-order payment "支付". The button shows only once the
// service has answered that the order awaits payment; another state shows
// in the state label. Coming back after a payment result, it looks the
// order up again, so a paid order shows itself paid and cannot be paid
// twice.
class ZQShangeChengNoVC : public ZQMallOrderVC {
public:
    ZQShangeChengNoVC();
    [[nodiscard]] std::string className() const override { return "ZQShangeChengNoVC"; }

    void viewDidLoad() override;

    // The pay button: the payment of the order as the lookup answered it;
    // nothing unless that answer says the order awaits payment.
    void setPayAction();

    [[nodiscard]] ui::Label* orderNameLB() const { return orderNameLB_.lock().get(); }
    [[nodiscard]] ui::Label* nameLB() const { return nameLB_.lock().get(); }
    [[nodiscard]] ui::ImageView* orderImg() const { return orderImg_.lock().get(); }
    [[nodiscard]] ui::Label* textLB() const { return textLB_.lock().get(); }
    [[nodiscard]] ui::Label* priceLB() const { return priceLB_.lock().get(); }
    [[nodiscard]] ui::Label* totalPriceLB() const { return totalPriceLB_.lock().get(); }
    [[nodiscard]] ui::Label* fanliLB() const { return fanliLB_.lock().get(); }
    [[nodiscard]] ui::Label* cityLB() const { return cityLB_.lock().get(); }
    [[nodiscard]] ui::Button* confirmBtn() const { return confirmBtn_.lock().get(); }
    [[nodiscard]] ui::Label* payMoneyLB() const { return payMoneyLB_.lock().get(); }

private:
    void orderAnswered(const ZQOrderShowData& answer) override;
    void orderMayHaveChanged() override;
    void showState(const core::Value& status);
    void showProduct(const OakProductData& product);

    bool awaitsPayment_ = false;
    std::weak_ptr<ui::Label> orderNameLB_;
    std::weak_ptr<ui::Label> nameLB_;
    std::weak_ptr<ui::ImageView> orderImg_;
    std::weak_ptr<ui::Label> textLB_;
    std::weak_ptr<ui::Label> priceLB_;
    std::weak_ptr<ui::Label> totalPriceLB_;
    std::weak_ptr<ui::Label> fanliLB_;
    std::weak_ptr<ui::Label> cityLB_;
    std::weak_ptr<ui::Button> confirmBtn_;
    std::weak_ptr<ui::Label> payMoneyLB_;
};
