/*
 * Lists the car models the service finds for the described car, loaded page by page through
 * ZQPaging, whose rows feed the table. Each request carries the typed brand, identification code
 * and plate; pageAnswered keeps the ticked row in range and opens the match-failure page when no
 * model comes back. The footer button either pages forward or collapses the list to
 * kCollapsedRows. The tick lives in xuanzhoType_ and its text in carInfor_, which setRightAction
 * sends with the car's registration; a returned car id then opens the order form with the quote
 * values.
 */
#include "quote/ZQCarModelVC.h"

#include "api/ZQUserInfoAD.h"
#include "order/ZQWaiteUnderWringVC.h"
#include "order/ZQWriteOrdersVC.h"
#include "platform/ui/Label.h"
#include "quote/ZQCarModelCell.h"
#include "quote/ZQInsuranceTypeVC.h"
#include "shell/ZQPalette.h"

namespace {

using ZQPalette::kOrange;
constexpr double kFooterHeight = 40;

} // namespace

ZQCarModelVC::ZQCarModelVC() : ZQViewController("ZQCarModelVC")
{
    outlet("tableView", tableView_);
    action("setNoCarModelAction", [this](ui::Control&) { setNoCarModelAction(); });
}

// The table is held weakly, so it is only touched while it still exists. Clearing its data source
// and delegate leaves a table that outlives the screen with nothing pointing back at it.
ZQCarModelVC::~ZQCarModelVC()
{
    if (auto table = tableView_.lock()) {
        table->setDelegate({});
        table->setDataSource({});
    }
}

void ZQCarModelVC::viewDidLoad()
{
    ZQViewController::viewDidLoad();
    carModelHttp_ = ZQCarModelHttp::create();
    addCarInforHttp_ = ZQAddCarInforHttp::create();
    siteUI();
    setNavigation();
    // The first page is requested before header_ exists; the request's ended callback calls
    // header_.
    requestCarModel(paging_.firstPage());
    header_ = std::make_shared<ui::RefreshHeader>();
    header_->setDelegate(as<ui::RefreshViewDelegate>());
    header_->setScrollView(tableView_.lock());
}

void ZQCarModelVC::siteUI()
{
    setTitle("选择车型");
    view()->setBackgroundColor(ui::Color::rgb(242, 242, 242));
    auto* table = tableView();
    table->registerCell(ZQCarModelCell::kIdentifier, [] { return std::make_shared<ZQCarModelCell>(); });
    table->setDataSource(as<ui::TableViewDataSource>());
    table->setDelegate(as<ui::TableViewDelegate>());
    table->setRowHeight(51);
    table->setTableFooterView(std::make_shared<ui::View>());
    table->setBackgroundColor(ui::Color::rgb(240, 241, 241));
}

void ZQCarModelVC::setNavigation()
{
    setRightFlowButton("下一步", 60, ui::Color::rgb(51, 51, 51), &ZQCarModelVC::setRightAction);
}

void ZQCarModelVC::requestCarModel(int page)
{
    // A fresh endpoint per page: a pull-down may overtake a page still on its way.
    carModelHttp_ = ZQCarModelHttp::create();
    // The endpoint was just replaced, so this form starts empty. Each field is filled from the
    // screen's values and typed text.
    auto& form = *carModelHttp_->parameter();
    form.setToken(ZQUserInfoAD::defaultUserInfoAD().userZQToken());
    form.setVinCode(carText);
    form.setCarBrand(brandText);
    form.setCarPlate(values.CarPlate);
    // The page number travels as its decimal text, for example 2 becomes "2".
    form.setPage(core::Value(std::to_string(page)));
    send(carModelHttp_,
         {.spinner = "加载中...",
          .valid = [this, page](ZQCarModelHttp& answered) { pageAnswered(page, *answered.resultModel()); },
          .invalid = [this, page](ZQCarModelHttp&) { paging_.fail(page); },
          .failed = [this, page](const net::Error&) { paging_.fail(page); },
          .ended = [this] { header_->endRefreshing(); }});
}

void ZQCarModelVC::pageAnswered(int page, const ZQCarModelData& answer)
{
    // When paging_ does not accept the page, the rows, tick and footer stay as they were.
    if (!paging_.accept(page, answer.CarList().list(), answer.Total().intValue())) {
        return;
    }
    // Only a first-page answer can shrink the list. For example, with row 4 ticked and a refresh
    // that returns 3 models, the choice is cleared; with 5 or more models, row 4's text becomes
    // the choice.
    if (page == 1 && xuanzhoType_ >= 0) {
        // After a refresh the choice is the model of the ticked row.
        xuanzhoType_ < modelCount() ? choose(xuanzhoType_) : clearChoice();
    }
    // Once every model is loaded, the footer button turns into "收起".
    isReloadMore_ = !paging_.hasMore();
    tableView()->reloadData();
    if (modelCount() == 0) {
        // The full values, plate and dates included, go to the match-failure page. "没有我的车型" sends
        // them without these.
        openMatchFailure(values);
    }
}

void ZQCarModelVC::reloadMore()
{
    if (paging_.hasMore()) {
        // nextPage can be empty, in which case nothing is requested, but the table is still
        // redrawn.
        if (const auto next = paging_.nextPage()) {
            requestCarModel(*next);
        }
        tableView()->reloadData();
        return;
    }
    isReloadMore_ = false;
    // With every model loaded, a list of more than six rows is cut back to six. For example, 14
    // rows with row 8 ticked leave 6 rows and no choice. A list of six or fewer only shows the
    // toast.
    if (dataArray()->size() > kCollapsedRows) {
        paging_.collapseTo(kCollapsedRows);
        if (xuanzhoType_ >= static_cast<int>(kCollapsedRows)) {
            clearChoice();
        }
    } else {
        showText("没有更多车型");
    }
    tableView()->reloadData();
}

void ZQCarModelVC::refreshViewBeginRefreshing(ui::RefreshView& view)
{
    requestCarModel(paging_.firstPage());
    // The header is closed at once; the request's ended callback closes it again when the answer
    // comes.
    view.endRefreshing();
}

int ZQCarModelVC::numberOfRowsInSection(ui::TableView&, int) { return modelCount(); }

ui::TableViewCellPtr ZQCarModelVC::cellForRowAtIndexPath(ui::TableView& table, ui::IndexPath path)
{
    // The cast relies on siteUI registering this identifier with a ZQCarModelCell factory.
    auto cell = std::static_pointer_cast<ZQCarModelCell>(table.dequeueReusableCell(ZQCarModelCell::kIdentifier, path));
    cell->textLB()->setText(dataArray()->at(static_cast<std::size_t>(path.row)).stringValue());
    cell->xuanzhoBtn()->setSelected(path.row == xuanzhoType_);
    return cell;
}

void ZQCarModelVC::didSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath path)
{
    table.deselectRowAtIndexPath(path, true);
    // Tapping the ticked row clears the choice; any other row becomes the choice. The reload
    // redraws every tick.
    path.row == xuanzhoType_ ? clearChoice() : choose(path.row);
    table.reloadData();
}

void ZQCarModelVC::choose(int row)
{
    xuanzhoType_ = row;
    // The text is copied, so a later collapse or refresh that drops the row does not change what
    // setRightAction sends.
    carInfor_ = dataArray()->at(static_cast<std::size_t>(row)).stringValue();
}

void ZQCarModelVC::clearChoice()
{
    xuanzhoType_ = -1;
    carInfor_.clear();
}

std::optional<double> ZQCarModelVC::heightForFooterInSection(ui::TableView&, int) { return kFooterHeight; }

ui::ViewPtr ZQCarModelVC::viewForFooterInSection(ui::TableView& table, int)
{
    const double width = table.bounds().width();
    auto footer = std::make_shared<ui::View>(ui::Rect(0, 0, width, kFooterHeight));
    // An empty list still gets a footer of the same height, but a blank one with no button.
    if (modelCount() == 0) {
        return footer;
    }
    footer->setBackgroundColor(ui::Color::white());
    // Each call builds a new button and replaces moreBtn_. Its title follows isReloadMore_ at the
    // time the footer is drawn.
    moreBtn_ = std::make_shared<ui::Button>(ui::Button::Type::Custom, ui::Rect(0, 0, width, kFooterHeight));
    moreBtn_->setTitleColor(kOrange, ui::ControlState::Normal);
    moreBtn_->setTitleFont(ui::Font::system(16));
    moreBtn_->setTitle(isReloadMore_ ? "收起" : "查看更多", ui::ControlState::Normal);
    addAction(*moreBtn_, &ZQCarModelVC::reloadMore);
    footer->addSubview(moreBtn_);
    // A 0.3-high label, starting 10 points in, serves as the separator line.
    auto line = std::make_shared<ui::Label>(ui::Rect(10, 3, width, 0.3));
    line->setBackgroundColor(ui::Color::lightGray());
    footer->addSubview(line);
    return footer;
}

void ZQCarModelVC::setRightAction()
{
    // This road goes straight to the coverage plan, without registering the car.
    if (values.tiaozhuantype) {
        pushNewViewController(std::make_shared<ZQInsuranceTypeVC>());
        return;
    }
    // A second tap while a registration is on its way does nothing.
    if (registering_) {
        return;
    }
    if (core::isEmptyValue(core::Value(carInfor_)) || carInfor_.empty()) {
        showText("请先选择车型", 1);
        return;
    }
    registering_ = true;
    auto& form = *addCarInforHttp_->parameter();
    form.setToken(ZQUserInfoAD::defaultUserInfoAD().userZQToken());
    form.setInsureCity(values.City);
    form.setSaliStartTime(values.strongInsurTime);
    form.setBussinessStartTime(values.businessTime);
    form.setCarPlate(values.CarPlate);
    form.setName(values.name);
    form.setCarBrand(brandText);
    form.setVinCode(carText);
    form.setEngineCode(engineText);
    form.setBuyTime(time);
    form.setCarInfo(core::Value(carInfor_));
    // Only a valid answer is handled here. ended clears registering_ in every case, so a failed
    // call lets "下一步" be tapped again.
    send(addCarInforHttp_, {.valid = [this](ZQAddCarInforHttp& answered) { registered(*answered.resultModel()); },
                            .ended = [this] { registering_ = false; }});
}

void ZQCarModelVC::registered(const ZQAddCarInforData& answer)
{
    // Without a car id, nothing opens and the screen stays as it is.
    if (core::isEmptyValue(answer.SafeCarID()) || answer.SafeCarID().stringValue().empty()) {
        return;
    }
    auto orders = std::make_shared<ZQWriteOrdersVC>();
    orders->SafeCarID = answer.SafeCarID();
    orders->name = values.name;
    orders->City = values.City;
    orders->Price = values.Price;
    orders->InsuranceCompanyID = values.InsuranceCompanyID;
    orders->insuranceAry = values.insuranceAry;
    orders->InsuranceIDArray = values.InsuranceIDArray;
    pushNewViewController(orders);
}

void ZQCarModelVC::setNoCarModelAction() { openMatchFailure(values.withoutPlateAndDates()); }

void ZQCarModelVC::openMatchFailure(const ZQCarRoadValues& handed)
{
    auto page = std::make_shared<ZQWaiteUnderWringVC>();
    page->tag = ZQWaiteUnderWringVC::kMatchFailureTag;
    page->values = handed;
    // Forced off, so no "下一步" from the failure page jumps to the coverage plan.
    page->values.tiaozhuantype = false;
    pushNewViewController(page);
}
