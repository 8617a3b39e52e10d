#pragma once

#include "api/endpoints/ZQOrderOakShowHttp.h"
#include "api/endpoints/ZQOrderShowHttp.h"
#include "order/ZQOrderPayment.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <memory>
#include <string>

// The payment of an insurance order by joining the membership offer,
// "确认订单". The order detail opens it with the order's answer and id; it
// asks the service for the offer of the order and shows its title, price
// and services, and the total paid: the order's price, less 100 when the
// offer cuts it. The member chooses a pay method by its row; the pay button
// pays that total, and waits for the offer's answer when it has not come
// yet, so that it pays what it shows.
class ZQPayActivityVC : public ZQOrderPayment, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    enum Section { kServiceSection = 0, kPaySection };

    ZQPayActivityVC();
    [[nodiscard]] std::string className() const override { return "ZQPayActivityVC"; }

    void viewDidLoad() override;

    // The order's "safe/order/show-order" answer; the screen keeps its own copy.
    [[nodiscard]] const std::shared_ptr<ZQOrderShowData>& data() const { return data_; }
    void setData(const std::shared_ptr<ZQOrderShowData>& data);
    // The order's id.
    [[nodiscard]] const std::string& safeOrderID() const { return safeOrderID_; }
    void setSafeOrderID(std::string id) { safeOrderID_ = std::move(id); }

    // The pay button: pays once the offer has answered.
    void gopayAction();

    [[nodiscard]] int numberOfSectionsInTableView(ui::TableView& table) override;
    [[nodiscard]] int numberOfRowsInSection(ui::TableView& table, int section) override;
    [[nodiscard]] ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView& table, ui::IndexPath path) override;
    [[nodiscard]] std::optional<double> heightForRowAtIndexPath(ui::TableView& table, ui::IndexPath path) override;
    [[nodiscard]] std::optional<double> heightForHeaderInSection(ui::TableView& table, int section) override;
    [[nodiscard]] ui::ViewPtr viewForHeaderInSection(ui::TableView& table, int section) override;
    void didSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath path) override;

    // The row of the chosen pay method; -1 until one is chosen.
    [[nodiscard]] int xuanzhoType() const { return xuanzhoType_; }
    [[nodiscard]] const std::shared_ptr<ZQOrderOakShowHttp>& orderOakShowHttp() const { return orderOakShowHttp_; }

    [[nodiscard]] ui::TableView* huodonTableView() const { return huodonTableView_.lock().get(); }
    [[nodiscard]] ui::Label* titleLB() const { return titleLB_.lock().get(); }
    [[nodiscard]] ui::Label* priceLB() const { return priceLB_.lock().get(); }
    [[nodiscard]] ui::Label* totalPriceLB() const { return totalPriceLB_.lock().get(); }
    [[nodiscard]] ui::ImageView* huodonImage() const { return huodonImage_.lock().get(); }

protected:
    [[nodiscard]] PaidOrder paidOrder() const override;
    void prepareBankPage(ZQWebViewCtrl& page) const override;
    void prepareResultPage(ZQPayDoneVC& page) const override;
    [[nodiscard]] ui::Button* payButton() const override { return payBtn_.lock().get(); }

private:
    static constexpr double kRowHeight = 90;
    static constexpr double kHeaderHeight = 45;

    // Asks the service for the order's membership offer.
    void requestOffer();
    void offerAnswered();
    // Whether the offer that has answered cuts 100 from the price.
    [[nodiscard]] bool cutsPrice() const;
    [[nodiscard]] std::shared_ptr<OakGroupData> serviceAt(int row) const;
    [[nodiscard]] int serviceCount() const;

    std::shared_ptr<ZQOrderShowData> data_ = ZQOrderShowData::create();
    std::string safeOrderID_;
    std::shared_ptr<ZQOrderOakShowHttp> orderOakShowHttp_;
    int xuanzhoType_ = -1;
    bool offerInFlight_ = false;
    bool offerValid_ = false;
    // The member tapped the pay button before the offer answered.
    bool payWhenOffered_ = false;
    std::weak_ptr<ui::TableView> huodonTableView_;
    std::weak_ptr<ui::Label> titleLB_;
    std::weak_ptr<ui::Label> priceLB_;
    std::weak_ptr<ui::Label> totalPriceLB_;
    std::weak_ptr<ui::ImageView> huodonImage_;
    // "立即支付".
    std::weak_ptr<ui::Button> payBtn_;
};
