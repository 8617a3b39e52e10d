#pragma once

#include "api/endpoints/ZQOrderShowHttp.h"
#include "order/ZQOrderLookupVC.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"

#include <memory>
#include <string>
#include <vector>

// "订单详情" of one car-insurance order in every state but paid. It looks
// the order up and lists the mailing address, the insurer (with the app's
// own package, its total) and the order's data, and the gifts that come
// with it. An order awaiting payment shows, once the service has answered,
// the pay bar with the amount, the way to the confirmation and, when the
// service offers it, the membership offer over it; the other states show
// their state label instead. The state is the service's whenever its
// answer names one, whatever the opener took the order for, so a paid
// order never offers a payment; coming back after a payment result, it
// looks the order up again and shows the state the service answers. The
// price header opens the order's insurance list, a gift its product.
class ZQOrderDetailVC : public ZQOrderLookupVC, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    enum Section { AddressSection = 0, OrderSection = 1, GiftSection = 2 };

    static constexpr double kAddressRowHeight = 85;
    static constexpr double kRowHeight = 45;

    ZQOrderDetailVC();
    ~ZQOrderDetailVC() override;
    [[nodiscard]] std::string className() const override { return "ZQOrderDetailVC"; }

    void viewDidLoad() override;

    // The order state shown: "1", "2", "3" (with the pay bar), "4" or "5"; the
    // opener's, until the service's answer names one.
    [[nodiscard]] const std::string& type() const { return type_; }
    void setType(std::string type) { type_ = std::move(type); }

    // The pay button: the confirmation of the order.
    void setQueDinBtn();
    // The membership offer: the membership payment of the order.
    void joinAction();
    // A tap on the price header: the order's insurance list.
    void tapAction();

    [[nodiscard]] int numberOfSectionsInTableView(ui::TableView& table) override;
    [[nodiscard]] int numberOfRowsInSection(ui::TableView& table, int section) override;
    [[nodiscard]] ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView& table, ui::IndexPath path) override;
    [[nodiscard]] std::optional<double> heightForRowAtIndexPath(ui::TableView& table, ui::IndexPath path) override;
    [[nodiscard]] std::optional<double> heightForHeaderInSection(ui::TableView& table, int section) override;
    [[nodiscard]] ui::ViewPtr viewForHeaderInSection(ui::TableView& table, int section) override;
    void didSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath path) override;

    [[nodiscard]] ui::TableView* tableView() const { return tableView_.lock().get(); }
    [[nodiscard]] ui::View* zifuView() const { return zifuView_.lock().get(); }
    [[nodiscard]] ui::Label* orderMoneyLB() const { return orderMoneyLB_.lock().get(); }
    [[nodiscard]] ui::Button* confirmBtn() const { return confirmBtn_.lock().get(); }
    [[nodiscard]] ui::Label* statusLB() const { return statusLB_.lock().get(); }
    [[nodiscard]] ui::ImageView* lijianImage() const { return lijianImage_.lock().get(); }
    // The membership offer over the pay bar, once the answer offers it.
    [[nodiscard]] ui::Button* joinBtn() const { return joinBtn_.lock().get(); }

    // The rows of the order section (labels and values) and the labels of
    // the gift section, filled once from the answer.
    [[nodiscard]] const std::vector<std::string>& userInfoArray() const { return userInfoArray_; }
    [[nodiscard]] const std::vector<std::string>& userMessageArray() const { return userMessageArray_; }
    [[nodiscard]] const std::vector<std::string>& userGiftArray() const { return userGiftArray_; }

private:
    void setUpTable();
    // The pay bar for an order awaiting payment, else the state label.
    void showState();
    // Without the pay bar: the table under the state label, and the state's text.
    void showStateWithoutPayBar();
    void orderAnswered(const ZQOrderShowData& answer) override;
    void orderMayHaveChanged() override;
    void fillRows(const ZQOrderShowData& answer);
    void showJoinOffer();
    [[nodiscard]] bool hasOwnPackage() const;
    [[nodiscard]] bool hasGifts() const { return !userGiftArray_.empty(); }
    [[nodiscard]] const ZQOrderShowData& order() const { return *orderShowHttp()->resultModel(); }
    [[nodiscard]] ui::TableViewCellPtr addressCell(ui::TableView& table);
    [[nodiscard]] ui::TableViewCellPtr giftCell(ui::TableView& table, int row);
    // The product detail of the order's gift at `index`.
    void openGift(std::size_t index);

    std::string type_;
    std::vector<std::string> userInfoArray_;
    std::vector<std::string> userMessageArray_;
    std::vector<std::string> userGiftArray_;

    std::weak_ptr<ui::TableView> tableView_;
    std::weak_ptr<ui::View> zifuView_;
    std::weak_ptr<ui::Label> orderMoneyLB_;
    std::weak_ptr<ui::Button> confirmBtn_;
    std::weak_ptr<ui::Label> statusLB_;
    std::weak_ptr<ui::ImageView> lijianImage_;
    std::weak_ptr<ui::Button> joinBtn_;
};
