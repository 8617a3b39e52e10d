#pragma once

#include "api/endpoints/ZQOrderListHttp.h"
#include "order/ZQPaymentResultWatch.h"
#include "platform/ui/Button.h"
#include "shell/ZQBaseTableViewController.h"

#include <array>
#include <memory>
#include <string>

// The member's orders "我的订单", insurance and mall orders together, under
// three tabs that ask the service for different order sets ("OrderStatus"
// -1 all, 0 and 1). Each tab pages on its own and keeps its rows while the
// member switches tabs; an answer goes to the tab that asked for it. Every
// order is a card followed by a spacer row; a swipe on either deletes the
// order once the service accepts, and a tap opens the order's screen by
// the order routing. After a payment has ended (on screen then, or when it
// appears next), every tab asks the service again: the shown tab at once,
// the others when chosen.
class ZQOrderListVC : public ZQBaseTableViewController {
public:
    static constexpr int kTotalTag = 101;
    static constexpr int kCompletedTag = 102;
    static constexpr int kObligationTag = 103;
    static constexpr double kSpacerHeight = 12;

    ZQOrderListVC();
    [[nodiscard]] std::string className() const override { return "ZQOrderListVC"; }

    void viewDidLoad() override;
    // After a payment has ended: the orders again.
    void viewWillAppear(bool animated) override;
    void loadPage(int page) override;
    [[nodiscard]] ZQPaging& paging() override;
    // The rows, and the list hidden while it holds none.
    void showRows() override;

    // A tab's button: that tab's orders.
    void btnClicked(ui::Control& sender);

    [[nodiscard]] int numberOfRowsInSection(ui::TableView& table, int section) override;
    [[nodiscard]] ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView& table, ui::IndexPath path) override;
    [[nodiscard]] std::optional<double> heightForRowAtIndexPath(ui::TableView& table, ui::IndexPath path) override;
    void didSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath path) override;
    [[nodiscard]] bool canEditRowAtIndexPath(ui::TableView& table, ui::IndexPath path) override;
    [[nodiscard]] std::optional<std::string> titleForDeleteConfirmationButton(ui::TableView& table,
                                                                              ui::IndexPath path) override;
    void commitEditingStyle(ui::TableView& table, ui::TableViewCell::EditingStyle style, ui::IndexPath path) override;

    // The "OrderStatus" of the selected tab: "-1", "0" or "1".
    [[nodiscard]] const std::string& statusType() const;
    // The paging of a tab, 0 to 2.
    [[nodiscard]] const ZQPaging& tab(int index) const { return tabs_.at(static_cast<std::size_t>(index)); }

    [[nodiscard]] ui::Button* totalBtn() const { return totalBtn_.lock().get(); }
    [[nodiscard]] ui::Button* completedBtn() const { return completedBtn_.lock().get(); }
    [[nodiscard]] ui::Button* obligationBtn() const { return obligationBtn_.lock().get(); }
    [[nodiscard]] ui::View* upView() const { return upView_.lock().get(); }
    [[nodiscard]] ui::TableView* myTableView() const { return myTableView_.lock().get(); }

private:
    static constexpr const char* kSpacerCell = "ZQOrderListSpacer";

    enum class Card { Insurance, Activity, Mall };

    // The order shown at a row: its card's row or the spacer under it.
    [[nodiscard]] std::shared_ptr<OrderListData> orderAt(int row);
    [[nodiscard]] static Card cardOf(const OrderListData& order);
    void selectTab(int index);
    // Asks for the orders again after a payment ended (ZQPaymentResultWatch says when).
    void askAgainAfterPayment();
    // The service accepted the order's deletion: it leaves the tab it was in.
    void orderDeleted(ZQPaging& tab, const core::ObjectPtr& order);

    std::array<ZQPaging, 3> tabs_;
    int current_ = 0;
    ZQPaymentResultWatch paymentResults_;
    std::weak_ptr<ui::Button> totalBtn_;
    std::weak_ptr<ui::Button> completedBtn_;
    std::weak_ptr<ui::Button> obligationBtn_;
    std::weak_ptr<ui::View> upView_;
    std::weak_ptr<ui::TableView> myTableView_;
};
