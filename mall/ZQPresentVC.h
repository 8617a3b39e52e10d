#pragma once

#include "api/endpoints/ZQGiftListHttp.h"
#include "mall/ZQSharePanel.h"
#include "shell/ZQBaseTableViewController.h"

#include <memory>
#include <set>
#include <string>

// The member's gifts "我的礼品", page by page. A gift came with an
// insurance order (an order gift: a service redemption code for the car
// owner, backed by the order) or from an activity (an activity gift: a
// company's code or prize, with a usage guide). Each gift is a section of
// two rows, a spacer and the gift:
//
//   - an order gift opens its order from the top band of its row, and one
//     not used yet shares its code from the rest of the row;
//   - an activity gift with a code opens and closes its usage guide from
//     the top band and copies its code from the band over "复制兑换码"
//     while it is not used yet;
//   - a gift without a code shows its title and detail; an activity one
//     has a header with its company and state whose tap opens and closes
//     its usage guide.
//
// The guide shows as the section's footer. "使用说明" opens the rules of
// the redemption codes.
class ZQPresentVC : public ZQBaseTableViewController {
public:
    static constexpr double kThinHeaderHeight = 5;
    static constexpr double kActivityHeaderHeight = 45;

    ZQPresentVC();
    [[nodiscard]] std::string className() const override { return "ZQPresentVC"; }

    void viewDidLoad() override;
    void loadPage(int page) override;
    // The gifts, and the list shown once the first gifts have come.
    void showRows() override;
    // A tap outside the share panel closes it.
    void clearKeyboard() override;

    // The top band of a gift row with a code: the order of an order gift,
    // the guide of an activity gift.
    void setAction(ui::Control& sender);
    // The header of an activity gift without a code: its guide.
    void huodongAction(int section);
    // The band over "复制兑换码": the code of an activity gift not used yet.
    void fuziAction(ui::Control& sender);
    // "使用说明": the rules of the redemption codes.
    void setRightAction();

    // The sections whose usage guide is open.
    [[nodiscard]] const std::set<int>& onArray() const { return onArray_; }
    [[nodiscard]] ZQSharePanel& sharePanel() { return sharePanel_; }
    [[nodiscard]] ui::TableView* customTableView() const { return customTableView_.lock().get(); }

    // One section per gift, each with a spacer and the gift.
    [[nodiscard]] int numberOfSectionsInTableView(ui::TableView& table) override;
    [[nodiscard]] int numberOfRowsInSection(ui::TableView& table, int section) override;
    [[nodiscard]] const core::Value& rowValueAt(ui::IndexPath path) override;
    [[nodiscard]] ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView& table, ui::IndexPath path) override;
    [[nodiscard]] std::optional<double> heightForRowAtIndexPath(ui::TableView& table, ui::IndexPath path) override;
    [[nodiscard]] std::optional<double> heightForHeaderInSection(ui::TableView& table, int section) override;
    [[nodiscard]] ui::ViewPtr viewForHeaderInSection(ui::TableView& table, int section) override;
    [[nodiscard]] std::optional<double> heightForFooterInSection(ui::TableView& table, int section) override;
    [[nodiscard]] ui::ViewPtr viewForFooterInSection(ui::TableView& table, int section) override;
    void didSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath path) override;

private:
    static constexpr const char* kSpacerCell = "ZQPresentSpacer";

    enum class Kind { OrderGift, PlainActivityGift, ActivityGiftWithCode };

    [[nodiscard]] std::shared_ptr<GiftListData> giftAt(int section);
    [[nodiscard]] static Kind kindOf(const GiftListData& gift);
    [[nodiscard]] static bool hasCode(const GiftListData& gift);
    void toggleGuide(int section);
    void requestShow(const std::string& safeOrderID);
    void shareCode(const GiftListData& gift);
    // The usage guide's label within the footer's width.
    [[nodiscard]] static double guideHeight(const GiftListData& gift);

    std::set<int> onArray_;
    ZQSharePanel sharePanel_{*this};
    std::weak_ptr<ui::TableView> customTableView_;
};
