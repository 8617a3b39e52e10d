#pragma once

#include "api/endpoints/ZQOrderShowHttp.h"
#include "order/ZQOrderPayment.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <memory>
#include <string>
#include <vector>

// The payment of an insurance order that awaits it, "确认订单": the order's
// prices, car and insured data, the three pay methods and the order's
// gifts, with the total charged below. The order detail opens it from its
// pay bar with the order's answer and id; "确认" pays the order with the
// chosen method. The amount charged, and shown, is the order's price less
// 100; a tap on the price header opens the order's insurance list.
class ZQOrderSureVC : public ZQOrderPayment, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    enum Section { kPriceSection = 0, kPaySection, kGiftSection };

    ZQOrderSureVC();
    [[nodiscard]] std::string className() const override { return "ZQOrderSureVC"; }

    void viewDidLoad() override;

    // The order's "safe/order/show-order" answer; the screen keeps its own
    // copy, so the total it shows is the amount it charges.
    [[nodiscard]] const std::shared_ptr<ZQOrderShowData>& data() const { return data_; }
    void setData(const std::shared_ptr<ZQOrderShowData>& data);
    // The order's id.
    [[nodiscard]] const std::string& safeOrderID() const { return safeOrderID_; }
    void setSafeOrderID(std::string id) { safeOrderID_ = std::move(id); }

    // "确认": pays with the chosen method.
    void setRightAction() { payAction(); }
    // The price header: the order's insurance list.
    void tapAction();

    [[nodiscard]] int numberOfSectionsInTableView(ui::TableView& table) override;
    [[nodiscard]] int numberOfRowsInSection(ui::TableView& table, int section) override;
    [[nodiscard]] ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView& table, ui::IndexPath path) override;
    [[nodiscard]] std::optional<double> heightForRowAtIndexPath(ui::TableView& table, ui::IndexPath path) override;
    [[nodiscard]] std::optional<double> heightForHeaderInSection(ui::TableView& table, int section) override;
    [[nodiscard]] ui::ViewPtr viewForHeaderInSection(ui::TableView& table, int section) override;
    void didSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath path) override;

    // The rows of the first section, titles and values in parallel.
    [[nodiscard]] const std::vector<std::string>& userInfoArray() const { return userInfoArray_; }
    [[nodiscard]] const std::vector<std::string>& userMessageArray() const { return userMessageArray_; }
    // The row of the chosen pay method; -1 until one is chosen.
    [[nodiscard]] int xuanzhoType() const { return xuanzhoType_; }

    [[nodiscard]] ui::TableView* tableView() const { return tableView_.lock().get(); }
    [[nodiscard]] ui::Label* priceLabel() const { return priceLabel_.lock().get(); }
    [[nodiscard]] ui::ImageView* activityImage() const { return activityImage_.lock().get(); }

protected:
    [[nodiscard]] PaidOrder paidOrder() const override;
    void prepareBankPage(ZQWebViewCtrl& page) const override;
    void prepareResultPage(ZQPayDoneVC& page) const override;
    [[nodiscard]] ui::Button* payButton() const override { return payButton_.lock().get(); }

private:
    static constexpr double kRowHeight = 44;
    static constexpr double kHeaderHeight = 45;

    // Whether the order comes with the app's own package (priced rows first).
    [[nodiscard]] bool hasOwnPackage() const;
    void buildUserRows();
    void prepareTable();
    [[nodiscard]] ui::ViewPtr priceHeader();
    [[nodiscard]] ui::TableViewCellPtr userCell(ui::TableView& table, int row);
    [[nodiscard]] ui::TableViewCellPtr giftCell(ui::TableView& table, int row);
    void choosePayMethod(ui::TableView& table, int row);

    std::shared_ptr<ZQOrderShowData> data_ = ZQOrderShowData::create();
    std::string safeOrderID_;
    std::vector<std::string> userInfoArray_;
    std::vector<std::string> userMessageArray_;
    std::vector<std::shared_ptr<GiftsData>> userGiftArray_;
    int xuanzhoType_ = -1;
    std::weak_ptr<ui::TableView> tableView_;
    std::weak_ptr<ui::Label> priceLabel_;
    std::weak_ptr<ui::ImageView> activityImage_;
    // "确认" in the navigation bar.
    std::weak_ptr<ui::Button> payButton_;
};
