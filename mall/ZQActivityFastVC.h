#pragma once

#include "api/endpoints/ZQFastedHttp.h"
#include "platform/ui/Button.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "quote/ZQCoverageChooser.h"
#include "quote/ZQQuoteForm.h"
#include "shell/ZQViewController.h"

#include <memory>
#include <string>

// The quick quote "快速报价" that an activity page opens: the quote city and
// the car's total price in the first section's header, the coverage
// chooser in the second section, and "立即报价" on the bar, which opens the
// quote list across insurers or, when the activity names an insurer, that
// insurer's quote detail. A pull-down on the table asks for the coverage
// catalogue again, so earlier choices are lost.
class ZQActivityFastVC : public ZQViewController,
                         public ui::TableViewDataSource,
                         public ui::TableViewDelegate,
                         public ui::RefreshViewDelegate {
public:
    static constexpr const char* kTitle = "快速报价";
    // The sections: the form's header without rows, then the coverages.
    static constexpr int kFormSection = 0;
    static constexpr int kCoverageSection = 1;
    static constexpr double kFormHeaderHeight = 45;

    ZQActivityFastVC();
    ~ZQActivityFastVC() override;
    [[nodiscard]] std::string className() const override { return "ZQActivityFastVC"; }

    void viewDidLoad() override;

    // The insurer that the activity names; empty: a quote across insurers.
    [[nodiscard]] const std::string& insuranceCompanyID() const { return insuranceCompanyID_; }
    void setInsuranceCompanyID(std::string id) { insuranceCompanyID_ = std::move(id); }

    // "立即报价".
    void quotedPriceAction();
    // The city button (tag 100): the wheel with the quote cities.
    void pickeSelect(ui::Button& sender);
    // The coverage catalogue, without the spinner; each answer ends the pull-down.
    void requestInsuranceTaype();
    void requestCities();
    void refreshViewBeginRefreshing(ui::RefreshView& refreshView) override;

    [[nodiscard]] int numberOfSectionsInTableView(ui::TableView& tableView) override;
    [[nodiscard]] int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    [[nodiscard]] ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView& tableView,
                                                             ui::IndexPath indexPath) override;
    [[nodiscard]] std::optional<double> heightForHeaderInSection(ui::TableView& tableView, int section) override;
    [[nodiscard]] ui::ViewPtr viewForHeaderInSection(ui::TableView& tableView, int section) override;

    // The layout's views; the form's header view is held.
    [[nodiscard]] ui::TableView* baseTable() const { return baseTable_.lock().get(); }
    [[nodiscard]] ui::View* sectionHeader() const { return sectionHeader_.get(); }
    [[nodiscard]] ui::TextField* inputPriceTF() const { return inputPriceTF_.lock().get(); }
    [[nodiscard]] ui::Button* cityBtn() const { return cityBtn_.lock().get(); }

    [[nodiscard]] const std::shared_ptr<ZQCoverageChooser>& chooser() const { return chooser_; }
    [[nodiscard]] const std::shared_ptr<ZQQuoteForm>& form() const { return form_; }
    [[nodiscard]] ui::RefreshHeader* header() const { return header_.get(); }
    // The city picked last on the wheel; empty before.
    [[nodiscard]] const std::string& cityName() const { return form_->cityName(); }

private:
    void bindLayout();
    void styleViews();

    ui::ViewPtr sectionHeader_;
    std::weak_ptr<ui::TableView> baseTable_;
    std::weak_ptr<ui::TextField> inputPriceTF_;
    std::weak_ptr<ui::Button> cityBtn_;

    std::string insuranceCompanyID_;
    std::shared_ptr<ZQFastedHttp> carInsuranceHttp_;
    std::shared_ptr<ZQCoverageChooser> chooser_;
    std::shared_ptr<ZQQuoteForm> form_;
    std::shared_ptr<ui::RefreshHeader> header_;
};
