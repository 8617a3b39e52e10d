/*
 * Lists spent points page by page. It uses the layout's table when that outlet is bound, and
 * ZQPointsExpenseCell rows of fixed height. reloadFromFirstPage empties the rows, shows the empty
 * table, and asks loadPage for page 1. loadPage passes a token and page request to the base's
 * requestPage. Each row shows a masked title, the points with a minus and the date.
 */
#include "account/ZQPointsExpenstVC.h"

#include "account/ZQPointsExpenseCell.h"
#include "api/ZQUserInfoAD.h"
#include "platform/core/Text.h"

namespace {

// Lengths in characters, not bytes: masking starts 8 from the end and keeps the last 4.
constexpr std::size_t kMaskedFrom = 8;
constexpr std::size_t kKeptAtEnd = 4;
constexpr const char* kShortTitle = "1234567890";

} // namespace

ZQPointsExpenstVC::ZQPointsExpenstVC() : ZQBaseTableViewController("ZQPointsExpenstVC")
{
    outlet("baseTable", baseTable_);
}

std::string ZQPointsExpenstVC::maskedTitle(const std::string& title)
{
    using namespace core::text;
    // Short titles are replaced first, so length is at least 8 and length - 8 cannot wrap; e.g.
    // "ABCDEFGHIJKL" gives "ABCD****IJKL", and "abc" gives "12****7890".
    const std::string shown = characterCount(title) < kMaskedFrom ? kShortTitle : title;
    const std::size_t length = characterCount(shown);
    return characterSubstring(shown, 0, length - kMaskedFrom) + "****" +
           characterSubstring(shown, length - kKeptAtEnd, kKeptAtEnd);
}

void ZQPointsExpenstVC::viewDidLoad()
{
    ZQBaseTableViewController::viewDidLoad();
    // The layout's table, when bound, replaces the base's table before anything is set on it.
    if (auto table = baseTable_.lock()) {
        setTableView(table);
    }
    const auto background = ui::Color::rgb(242, 242, 242);
    view()->setBackgroundColor(background);
    auto& table = *tableView();
    table.setBackgroundColor(background);
    table.registerCell(kCellIdentifier, [] { return std::make_shared<ZQPointsExpenseCell>(kCellIdentifier); });
    setFooter(std::make_shared<ui::LoadMoreFooter>());
    setHeader(std::make_shared<ui::RefreshHeader>());
    setPageKeys("score_expense", "total_count");
}

void ZQPointsExpenstVC::reloadFromFirstPage()
{
    // Old rows are cleared and shown away before page 1 is asked for, so stale records do not stay
    // while it loads.
    dataSource()->clear();
    auto& table = *tableView();
    table.setShowsVerticalScrollIndicator(false);
    setExtraCellLineHidden(table);
    table.setSeparatorStyle(ui::TableView::SeparatorStyle::None);
    showRows();
    loadPage(paging().firstPage());
}

void ZQPointsExpenstVC::loadPage(int page)
{
    auto http = ZQPointsExpenstHttp::create();
    http->parameter()->setToken(ZQUserInfoAD::defaultUserInfoAD().userZQToken());
    http->parameter()->setPage(core::Value(std::to_string(page)));
    requestPage(http, page);
}

ui::TableViewCellPtr ZQPointsExpenstVC::cellForRowAtIndexPath(ui::TableView& table, ui::IndexPath path)
{
    auto cell =
        std::dynamic_pointer_cast<ZQPointsExpenseCell>(table.dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (!cell) {
        // Unlike a failed cast elsewhere, a missing cell is made here rather than falling back.
        cell = std::make_shared<ZQPointsExpenseCell>(kCellIdentifier);
    }
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    const auto record = rowAt<Expense>(path);
    if (auto* title = cell->upLeftLB()) {
        title->setText(maskedTitle(record->title().text()));
    }
    if (auto* points = cell->upRightLB()) {
        // Score shown with a minus, e.g. "30" as "-30"; downLeftLB is left as the layout has it.
        points->setText("-" + record->Score().text());
    }
    if (auto* date = cell->downRightLB()) {
        date->setText(record->Date().text());
    }
    return cell;
}

std::optional<double> ZQPointsExpenstVC::heightForRowAtIndexPath(ui::TableView&, ui::IndexPath) { return kRowHeight; }
