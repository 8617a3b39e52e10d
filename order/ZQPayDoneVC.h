#pragma once

#include "api/endpoints/ZQPayActivityHttp.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "shell/ZQViewController.h"

#include <memory>
#include <string>

// The payment result "支付成功" or "支付失败", which closes every payment.
// Paid, its button opens the paid order (or the order list), and its back
// returns to the screen that opened the payment screen; not paid, both go
// back to the payment screen to pay again. The award button shows only
// once the service grants an activity for the payment with a page to open,
// and opens that page; a mall payment asks for none. The phone button
// calls customer service.
class ZQPayDoneVC : public ZQViewController {
public:
    // The order id that opens the order list instead of an order.
    static constexpr const char* kOrderListID = "跳转至订单列表";

    ZQPayDoneVC();
    [[nodiscard]] std::string className() const override { return "ZQPayDoneVC"; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    // Back: paid, past the payment screen (and the bank page); else one screen.
    void dismiss() override;
    // The main button: the paid order, or back to pay again.
    void btnAction();
    // The award button: the activity page.
    void awardAction();
    // The phone button: asks, then calls customer service.
    void callNumberAction();

    // Set by the opener. The payment succeeded.
    bool payOK = false;
    // The result comes from the bank's payment page.
    bool fromZhPay = false;
    // The paid order.
    std::string orderID;
    // YES for insurance and membership payments, NO for mall orders.
    bool isOrderPay = false;
    // The order's unified pay id, sent with the award request.
    std::string UnitePayID;
    // YES skips the award request.
    bool isStore = false;

    // The award answer's flag and the activity page's address.
    [[nodiscard]] const std::string& showActivityID() const { return showActivityID_; }
    [[nodiscard]] const std::string& webUrlString() const { return webUrlString_; }
    [[nodiscard]] const std::shared_ptr<ZQPayActivityHttp>& payActivityHttp() const { return payActivityHttp_; }

    [[nodiscard]] ui::ImageView* imageView() const { return imageView_.lock().get(); }
    [[nodiscard]] ui::Label* label() const { return label_.lock().get(); }
    [[nodiscard]] ui::Button* btn() const { return btn_.lock().get(); }
    [[nodiscard]] ui::Button* awardBtn() const { return awardBtn_.lock().get(); }

private:
    // Whether the result names the paid order.
    [[nodiscard]] bool hasOrder() const;
    void showResult();
    void addCallButton();
    void requestAward();
    void awardAnswered(const ZQPayActivityData& award);
    void showAwardButton(bool shown);

    std::shared_ptr<ZQPayActivityHttp> payActivityHttp_;
    std::string showActivityID_;
    std::string webUrlString_;
    std::weak_ptr<ui::ImageView> imageView_;
    std::weak_ptr<ui::Label> label_;
    std::weak_ptr<ui::Button> btn_;
    std::weak_ptr<ui::Button> awardBtn_;
};
