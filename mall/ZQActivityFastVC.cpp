/*
 * Builds the quick quote screen. The constructor binds the layout's outlets, and viewDidLoad
 * creates the coverage request, the chooser and the form, then sends the coverage-catalogue and
 * city requests. The table draws on two sources: section 0 has no rows and shows the layout's
 * header view, which the outlet handler detaches and keeps, while section 1 is entirely the
 * chooser's rows and header. The chooser is created before the form, which is handed it, and
 * before it is attached to the table. A pull-down resends the catalogue request, and "立即报价" hands
 * the form this screen and the insurer id.
 */
#include "mall/ZQActivityFastVC.h"

#include "api/ZQUserInfoAD.h"
#include "shell/ZQPalette.h"

namespace {

using ZQPalette::kListBackground;
using ZQPalette::kOrange;
constexpr double kQuoteButtonWidth = 70;
constexpr double kQuoteButtonFont = 16;

} // namespace

ZQActivityFastVC::ZQActivityFastVC() : ZQViewController("ZQActivityFastVC") { bindLayout(); }

ZQActivityFastVC::~ZQActivityFastVC()
{
    // The lock fails once the table is gone, and then there is nothing to clear; a live table
    // stops asking this screen, which is being destroyed, for rows and heights.
    if (auto table = baseTable_.lock()) {
        table->setDataSource({});
        table->setDelegate({});
    }
}

void ZQActivityFastVC::bindLayout()
{
    // The form's header is shown by the table, not where the layout puts it.
    registerOutlet("sectionHeader", [this](const ui::ViewPtr& view) {
        sectionHeader_ = view;
        // Once the view is removed from its superview, this strong field is what keeps it alive
        // for viewForHeaderInSection.
        view->removeFromSuperview();
        return true;
    });
    outlet("baseTable", baseTable_);
    outlet("inputPriceTF", inputPriceTF_);
    outlet("cityBtn", cityBtn_);
    // Layout actions are held by the screen weakly: `this` is alive when they run.
    action("pickeSelect", [this](ui::Control& sender) { pickeSelect(static_cast<ui::Button&>(sender)); });
}

void ZQActivityFastVC::viewDidLoad()
{
    ZQViewController::viewDidLoad();
    view()->setBackgroundColor(kListBackground);
    carInsuranceHttp_ = ZQFastedHttp::create();
    chooser_ = ZQCoverageChooser::create(ZQCoverageChooserPolicy::activityQuote());
    setTitle(kTitle);
    styleViews();
    chooser_->pickerSelectorInit(*view());
    // The form takes the city button, the price field and the chooser, so the chooser must already
    // exist here.
    form_ = ZQQuoteForm::create(cityBtn_, inputPriceTF_, chooser_);
    chooser_->attachTable(baseTable_.lock(), kCoverageSection);

    // Both requests are sent without waiting for each other's answer.
    requestInsuranceTaype();
    requestCities();

    header_ = std::make_shared<ui::RefreshHeader>();
    header_->setDelegate(as<ui::RefreshViewDelegate>());
    // The pull-down header watches the table and reports to refreshViewBeginRefreshing through the
    // delegate set above.
    header_->setScrollView(baseTable_.lock());
}

void ZQActivityFastVC::styleViews()
{
    auto* table = baseTable();
    table->setDataSource(as<ui::TableViewDataSource>());
    table->setDelegate(as<ui::TableViewDelegate>());
    table->setTableFooterView(std::make_shared<ui::View>());
    table->setSectionFooterHeight(ZQCoverageChooser::kSectionFooterHeight);
    // The bar button calls quotedPriceAction.
    auto button = setRightFlowButton("立即报价", kQuoteButtonWidth, kOrange, &ZQActivityFastVC::quotedPriceAction);
    button->setTitleFont(ui::Font::system(kQuoteButtonFont));
}

// Requests: the base shows the toasts of an invalid answer and of a failure.

void ZQActivityFastVC::requestInsuranceTaype()
{
    // The token is read on each call, so a pull-down after a login sends the current one.
    carInsuranceHttp_->parameter()->setToken(ZQUserInfoAD::defaultUserInfoAD().userZQToken());
    send(carInsuranceHttp_,
         {.valid = [this](ZQFastedHttp& answered) { chooser_->fill(answered.resultModel()->Insturances()); },
          .ended = [this] { header_->endRefreshing(); }});
}

// No callbacks are given, so the answer is left to the form's own request object.
void ZQActivityFastVC::requestCities() { send(form_->citiesHttp(), {}); }

void ZQActivityFastVC::refreshViewBeginRefreshing(ui::RefreshView& refreshView)
{
    requestInsuranceTaype();
    // The pull-down ends here at once, before the answer arrives; the request's `ended` callback
    // ends it again.
    refreshView.endRefreshing();
}

// The table: the form's header over no rows, then the chooser's section.

int ZQActivityFastVC::numberOfSectionsInTableView(ui::TableView&) { return 2; }

int ZQActivityFastVC::numberOfRowsInSection(ui::TableView&, int section)
{
    // Section 0 contributes no rows; it exists only for its header.
    return section == kCoverageSection ? chooser_->numberOfRows() : 0;
}

ui::TableViewCellPtr ZQActivityFastVC::cellForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath)
{
    // The section is not checked, because section 0 has no rows and so every index path belongs to
    // the coverage section.
    return chooser_->cellForRow(tableView, indexPath.row);
}

std::optional<double> ZQActivityFastVC::heightForHeaderInSection(ui::TableView&, int section)
{
    // Every section other than the coverage one gets kFormHeaderHeight (45).
    return section == kCoverageSection ? ZQCoverageChooser::kSectionHeaderHeight : kFormHeaderHeight;
}

ui::ViewPtr ZQActivityFastVC::viewForHeaderInSection(ui::TableView& tableView, int section)
{
    if (section == kCoverageSection) {
        return chooser_->sectionHeaderView(tableView.frame().width());
    }
    return sectionHeader_;
}

// The quote form.

void ZQActivityFastVC::pickeSelect(ui::Button& sender) { form_->pickeSelect(sender); }

// With an empty insuranceCompanyID_, the form quotes across insurers.
void ZQActivityFastVC::quotedPriceAction() { form_->openQuote(*this, insuranceCompanyID_); }
