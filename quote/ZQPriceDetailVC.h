#pragma once

#include "api/endpoints/ZQInsurQuoteHttp.h"
#include "platform/core/Value.h"
#include "platform/ui/Button.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableView.h"
#include "quote/ZQOwnItemChoice.h"
#include "quote/ZQQuoteHandOver.h"
#include "shell/ZQViewController.h"

#include <memory>
#include <string>

class ZQOtherCheXianCell;
class ZQPriceDetailCell;

// The quote list "快速报价": the premiums of several insurers for one car,
// in four sort orders, with the app's own add-on items above them. Chosen
// own items take the place of each insurer's covers of the same id in the
// price shown. An insurer opens its quote detail, an own item its product
// in the mall.
class ZQPriceDetailVC : public ZQViewController,
                        public ZQQuoteHandOver,
                        public ui::TableViewDataSource,
                        public ui::TableViewDelegate,
                        public ui::RefreshViewDelegate {
public:
    static constexpr const char* kTitle = "快速报价";
    static constexpr int kOwnItemSection = 0;
    static constexpr int kInsurerSection = 1;

    ZQPriceDetailVC();
    [[nodiscard]] std::string className() const override { return "ZQPriceDetailVC"; }

    void viewDidLoad() override;

    // Set by the opener, with the quote it hands over (whose coverages'
    // `InsuranceModel` objects become their dictionaries in place when the
    // view loads): the sort code of the first request.
    core::Value Cate;

    // Asks for the quote in the sort order of the code; an answer for a
    // tab that is no longer the current one is dropped.
    void requestInsuranceData(const core::Value& cate);
    // The sort tabs: discount 1, reputation 2, pay 3, service 4.
    void discountAction();
    void reputationAction();
    void payAction();
    void serviceAction();
    // The own item's box flipped (its row's `bigBtn`).
    void clickCell(ZQPriceDetailCell& cell);
    // The select-all box.
    void selectHeader();
    // The rest of the own-item header: folds or unfolds the items.
    void clickHeader();
    void refreshViewBeginRefreshing(ui::RefreshView& refreshView) override;

    [[nodiscard]] int numberOfSectionsInTableView(ui::TableView& tableView) override;
    [[nodiscard]] int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    [[nodiscard]] ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView& tableView,
                                                             ui::IndexPath indexPath) override;
    [[nodiscard]] std::optional<double> heightForRowAtIndexPath(ui::TableView& tableView,
                                                                ui::IndexPath indexPath) override;
    [[nodiscard]] std::optional<double> heightForHeaderInSection(ui::TableView& tableView, int section) override;
    [[nodiscard]] ui::ViewPtr viewForHeaderInSection(ui::TableView& tableView, int section) override;
    void didSelectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;

    // The layout's views.
    [[nodiscard]] ui::Button* discountBtn() const { return discountBtn_.lock().get(); }
    [[nodiscard]] ui::Button* reputationBtn() const { return reputationBtn_.lock().get(); }
    [[nodiscard]] ui::Button* payBtn() const { return payBtn_.lock().get(); }
    [[nodiscard]] ui::Button* serviceBtn() const { return serviceBtn_.lock().get(); }
    [[nodiscard]] ui::TableView* baseTable() const { return baseTable_.lock().get(); }

    // The endpoint whose answer shows.
    [[nodiscard]] const std::shared_ptr<ZQInsurQuoteHttp>& insurQuoteHttp() const { return insurQuoteHttp_; }
    [[nodiscard]] const core::ListPtr& InsuranceIDAry() const { return choice_.InsuranceIDAry(); }
    [[nodiscard]] const ZQOwnItemChoice& choice() const { return choice_; }
    [[nodiscard]] bool isSelected() const { return isSelected_; }
    [[nodiscard]] int whichType() const { return whichType_; }
    [[nodiscard]] ui::RefreshHeader* header() const { return header_.get(); }

private:
    void bindLayout();
    void buildTable();
    void chooseTab(int tab);
    void answered(ZQInsurQuoteHttp& answer, int tab);
    [[nodiscard]] std::shared_ptr<OakInsuranceData> ownItems() const;
    [[nodiscard]] std::vector<std::shared_ptr<InsuranceData>> ownItemList() const;
    [[nodiscard]] std::vector<std::shared_ptr<InsuranceCompanyData>> insurers() const;
    [[nodiscard]] bool hasProvider() const;
    [[nodiscard]] ui::TableViewCellPtr ownItemCell(ui::TableView& tableView, ui::IndexPath indexPath);
    [[nodiscard]] ui::TableViewCellPtr insurerCell(ui::TableView& tableView, ui::IndexPath indexPath);
    void drawInsurer(ZQOtherCheXianCell& cell, const InsuranceCompanyData& insurer);
    void openProduct(const InsuranceData& item);
    void openInsurer(const InsuranceCompanyData& insurer);

    std::weak_ptr<ui::Button> discountBtn_;
    std::weak_ptr<ui::Button> reputationBtn_;
    std::weak_ptr<ui::Button> payBtn_;
    std::weak_ptr<ui::Button> serviceBtn_;
    std::weak_ptr<ui::TableView> baseTable_;

    std::shared_ptr<ZQInsurQuoteHttp> insurQuoteHttp_;
    ZQOwnItemChoice choice_;
    bool isSelected_ = false;
    int whichType_ = 1;
    std::shared_ptr<ui::RefreshHeader> header_;
};
