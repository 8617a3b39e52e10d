#pragma once

#include "api/endpoints/ZQOrderShowHttp.h"
#include "mall/ZQSharePanel.h"
#include "order/ZQOrderLookupVC.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <memory>
#include <string>
#include <vector>

class ZQBaoXianHeaderVC;

// The paid insurance order, "订单详情": in one list the prize the order won
// (or the activity it qualifies for), the redemption codes of the service
// products that came with it, the policy's mailing address, the premium
// total with the insured data, and the order's gift package. The prize
// and every code not used yet are shared from their own panels; the
// headers open the activity page, the codes' rules and the order's
// insurance list, the gift rows the gift list and each gift's product.
//
// The order list, the gift list, the message centre and the payment result
// push it; a push notification presents it (shareBaidu). Back closes that
// presentation; from the payment result it returns to the order list below
// the payment (or, with none, to the root of the stack, or closes the
// presentation it is in); otherwise it pops.
class ZQOrderFinishDetailVC : public ZQOrderLookupVC, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    enum Section { kPrizeSection = 0, kCodeSection, kAddressSection, kPremiumSection, kGiftSection };

    ZQOrderFinishDetailVC();
    ~ZQOrderFinishDetailVC() override;
    [[nodiscard]] std::string className() const override { return "ZQOrderFinishDetailVC"; }

    void viewDidLoad() override;
    // Back (the left bar button).
    void dismiss() override { setbtnAction(); }
    // A tap on the dimmed area closes both share panels.
    void clearKeyboard() override;

    // Set by the payment result that opened the screen.
    bool isPayDoneVC = false;

    // Sends the order request, once.
    void request();
    // Builds the row lists from the answer and reloads the table.
    void setUserInfo();
    void setbtnAction();
    // The customer-service call of the right bar button.
    void setRightAction();
    // The activity header: the activity page.
    void choujiangAction();
    // "如何使用": opens or closes the prize's usage guide.
    void huodongAction();
    // "如何使用?": the redemption codes' rules.
    void setBtnAction();
    // The "合计" header: the order's insurance list.
    void tapAction();
    // The code panel and the prize panel.
    void showShareView();
    void showhuodonView();
    void hideShareView();

    [[nodiscard]] int numberOfSectionsInTableView(ui::TableView& table) override;
    [[nodiscard]] int numberOfRowsInSection(ui::TableView& table, int section) override;
    [[nodiscard]] ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView& table, ui::IndexPath path) override;
    [[nodiscard]] std::optional<double> heightForRowAtIndexPath(ui::TableView& table, ui::IndexPath path) override;
    [[nodiscard]] std::optional<double> heightForHeaderInSection(ui::TableView& table, int section) override;
    [[nodiscard]] std::optional<double> heightForFooterInSection(ui::TableView& table, int section) override;
    [[nodiscard]] ui::ViewPtr viewForHeaderInSection(ui::TableView& table, int section) override;
    [[nodiscard]] ui::ViewPtr viewForFooterInSection(ui::TableView& table, int section) override;
    void didSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath path) override;

    // The answer's ShowActivity and IsPrize; the prize's usage guide is open
    // (and the prize, not a code, is what is shared).
    [[nodiscard]] bool ceisiBool() const { return ceisiBool_; }
    [[nodiscard]] bool choujiangBool() const { return choujiangBool_; }
    [[nodiscard]] bool huodongBool() const { return huodongBool_; }
    [[nodiscard]] const std::vector<std::string>& userInfoArray() const { return userInfoArray_; }
    [[nodiscard]] const std::vector<std::string>& userMessageArray() const { return userMessageArray_; }
    // The long and the short share text of the code last tapped.
    [[nodiscard]] const std::string& count() const { return count_; }
    [[nodiscard]] const std::string& weixinCount() const { return weixinCount_; }
    [[nodiscard]] const std::shared_ptr<ZQOrderShowHttp>& orderShowHttp() const { return orderShowHttp_; }

    [[nodiscard]] ui::TableView* tableView() const { return tableView_.lock().get(); }
    [[nodiscard]] ui::Label* statusLB() const { return statusLB_.lock().get(); }
    [[nodiscard]] const ui::ViewPtr& footView() const { return footView_; }
    [[nodiscard]] ZQSharePanel& shareView() { return shareView_; }
    [[nodiscard]] ZQSharePanel& huodonShareView() { return huodonShareView_; }

    static constexpr const char* kCodeRulesTitle = "兑换码使用规则";

private:
    static constexpr double kRowHeight = 43;
    static constexpr double kHeaderHeight = 45;

    [[nodiscard]] const ZQOrderShowData& order() const { return *orderShowHttp_->resultModel(); }
    [[nodiscard]] std::shared_ptr<PrizeData> prize() const;
    [[nodiscard]] bool prizeHasCode() const;
    [[nodiscard]] std::shared_ptr<ProductlistData> productAt(int row) const;
    [[nodiscard]] int productCount() const;
    [[nodiscard]] bool hasGifts() const { return !userGiftArray_.empty(); }
    [[nodiscard]] bool hasOwnPackage() const;

    [[nodiscard]] ui::TableViewCellPtr prizeCell(ui::TableView& table);
    [[nodiscard]] ui::TableViewCellPtr codeCell(ui::TableView& table, const ProductlistData& product);
    [[nodiscard]] ui::TableViewCellPtr addressCell(ui::TableView& table);
    [[nodiscard]] ui::TableViewCellPtr premiumCell(ui::TableView& table, int row);
    [[nodiscard]] ui::TableViewCellPtr giftCell(ui::TableView& table, int row);
    [[nodiscard]] ui::ViewPtr activityHeader();
    [[nodiscard]] ui::ViewPtr prizeHeader();
    [[nodiscard]] ui::ViewPtr codeHeader();
    [[nodiscard]] ui::ViewPtr premiumHeader();
    // A header with its side label in orange, as every header of this screen.
    [[nodiscard]] static std::shared_ptr<ZQBaoXianHeaderVC> header();
    // A header's orange text button.
    void addHeaderButton(ZQBaoXianHeaderVC& header, const std::string& title, double rightInset,
                         void (ZQOrderFinishDetailVC::*action)());
    void onHeaderTap(ZQBaoXianHeaderVC& header, void (ZQOrderFinishDetailVC::*action)());

    // Taps on rows.
    void shareCode(const ProductlistData& product);
    void openGiftList();
    void openGift(int index);
    // Pops to the order list below the payment; without one, to the root,
    // or closes the presentation the screen is in.
    void backPastPayment();

    std::shared_ptr<ZQOrderShowHttp> orderShowHttp_;
    bool ceisiBool_ = false;
    bool choujiangBool_ = false;
    bool huodongBool_ = false;
    bool requested_ = false;
    std::vector<std::string> userInfoArray_;
    std::vector<std::string> userMessageArray_;
    std::vector<std::shared_ptr<GiftsData>> userGiftArray_;
    std::string count_;
    std::string weixinCount_;
    std::weak_ptr<ui::TableView> tableView_;
    std::weak_ptr<ui::Label> statusLB_;
    std::weak_ptr<ui::View> footOutlet_;
    // The prize's usage guide, the prize section's footer while open.
    ui::ViewPtr footView_;
    ZQSharePanel shareView_{*this};
    ZQSharePanel huodonShareView_{*this};
};
