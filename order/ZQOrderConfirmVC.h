#pragma once

#include "api/endpoints/OrderGenerateHttp.h"
#include "api/endpoints/ZQOrderShowHttp.h"
#include "order/ZQOrderPayment.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <memory>
#include <string>

// The payment of a mall order, "支付": the product in one row, the city,
// the total and the three pay methods, and the pay button. The product
// detail opens it with the shop order it has just created (orderInfo), the
// unpaid mall order with the order's answer (data, orderBOOL YES). Until a
// pay record has been obtained, back asks before leaving the order unpaid;
// once paid, the pay button reads "已支付" and takes no more touches.
class ZQOrderConfirmVC : public ZQOrderPayment, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    ZQOrderConfirmVC();
    [[nodiscard]] std::string className() const override { return "ZQOrderConfirmVC"; }

    void viewDidLoad() override;
    // Back: asks first while no pay record has been obtained for an order
    // not found paid.
    void dismiss() override;

    // Set by the opener. YES: the order comes as its "safe/order/show-order"
    // answer in `data`; NO: as the shop order just created in `orderInfo`.
    [[nodiscard]] bool orderBOOL() const { return orderBOOL_; }
    void setOrderBOOL(bool fromAnswer) { orderBOOL_ = fromAnswer; }
    [[nodiscard]] const std::shared_ptr<ZQOrderShowData>& data() const { return data_; }
    void setData(const std::shared_ptr<ZQOrderShowData>& data);
    [[nodiscard]] const std::shared_ptr<OrderGenerate>& orderInfo() const { return orderInfo_; }
    void setOrderInfo(const std::shared_ptr<OrderGenerate>& order);
    // The pay id sent with the pay-record request.
    [[nodiscard]] const std::string& unite_pay_id() const { return unite_pay_id_; }
    void setUnite_pay_id(std::string id) { unite_pay_id_ = std::move(id); }
    // The order id handed to the result page.
    [[nodiscard]] const std::string& orderID() const { return orderID_; }
    void setOrderID(std::string id) { orderID_ = std::move(id); }
    // The city shown.
    [[nodiscard]] const std::string& cityName() const { return cityName_; }
    void setCityName(std::string name) { cityName_ = std::move(name); }

    // The pay-method buttons: "1" Alipay, "2" UnionPay, "3" the bank page.
    void alipayAction();
    void yinLianPayAction();
    void zsyhPayAction();
    // The city-station choice; its answer changes only the city shown.
    void citySelectAction();
    // The pay button.
    void confirmAction() { payAction(); }
    // Draws the amount paid into totalPriceLB, to the cent as it is signed;
    // nothing for a price that cannot be paid.
    void priceCalculate();

    [[nodiscard]] int numberOfSectionsInTableView(ui::TableView& table) override;
    [[nodiscard]] int numberOfRowsInSection(ui::TableView& table, int section) override;
    [[nodiscard]] ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView& table, ui::IndexPath path) override;
    [[nodiscard]] std::optional<double> heightForRowAtIndexPath(ui::TableView& table, ui::IndexPath path) override;

    [[nodiscard]] ui::TableView* tableView() const { return tableView_.lock().get(); }
    [[nodiscard]] const ui::ViewPtr& footerView() const { return footerView_; }
    [[nodiscard]] ui::Label* cityLB() const { return cityLB_.lock().get(); }
    [[nodiscard]] ui::Button* citySelectBtn() const { return citySelectBtn_.lock().get(); }
    [[nodiscard]] ui::Label* totalPriceLB() const { return totalPriceLB_.lock().get(); }
    [[nodiscard]] ui::Button* alipayBtn() const { return alipayBtn_.lock().get(); }
    [[nodiscard]] ui::Button* yinLianBtn() const { return yinLianBtn_.lock().get(); }
    [[nodiscard]] ui::Button* zsyhPayBtn() const { return zsyhPayBtn_.lock().get(); }
    [[nodiscard]] ui::Button* payBtn() const { return payBtn_.lock().get(); }

    static constexpr const char* kLeaveTitle = "提示";
    static constexpr const char* kLeaveMessage = "确认放弃付款？ 订单已生成。";

protected:
    [[nodiscard]] PaidOrder paidOrder() const override;
    void prepareBankPage(ZQWebViewCtrl& page) const override;
    void prepareResultPage(ZQPayDoneVC& page) const override;
    void payRecordArrived() override { priceCalculate(); }
    void resultPageOpened(bool paid) override;
    [[nodiscard]] ui::Button* payButton() const override { return payBtn(); }

private:
    // The price charged, as the order gives it; it is paid only when it
    // reads as an amount to the cent.
    [[nodiscard]] std::string priceText() const;
    // The product of the order's answer; an empty one when it has none.
    [[nodiscard]] std::shared_ptr<OakProductData> product() const;
    void choose(const std::string& payType);
    void leaveAnswered(ui::AlertView& alert, int index);
    void cityChosen(const std::string& name, const std::string& stationID);

    bool orderBOOL_ = false;
    std::shared_ptr<ZQOrderShowData> data_ = ZQOrderShowData::create();
    std::shared_ptr<OrderGenerate> orderInfo_ = OrderGenerate::create();
    std::string unite_pay_id_;
    std::string orderID_;
    std::string cityName_;
    std::weak_ptr<ui::TableView> tableView_;
    std::weak_ptr<ui::View> footerOutlet_;
    // Kept by the screen: the table's footer, taken out of the layout.
    ui::ViewPtr footerView_;
    std::weak_ptr<ui::Label> cityLB_;
    std::weak_ptr<ui::Button> citySelectBtn_;
    std::weak_ptr<ui::Label> totalPriceLB_;
    std::weak_ptr<ui::Button> alipayBtn_;
    std::weak_ptr<ui::Button> yinLianBtn_;
    std::weak_ptr<ui::Button> zsyhPayBtn_;
    std::weak_ptr<ui::Button> payBtn_;
};
