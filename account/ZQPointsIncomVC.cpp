/*
 * Drives the earned-points list, with one section per record. record(section) reads row `section`
 * of the flat data source's section 0, so the list's length is also the section count. Pages are
 * fetched through loadPage and requestPage. isSelected_ and currentClickSection_ together decide
 * which single section, if any, is open. A header tap goes through clickAction, which flips that
 * state and reloads everything. Only the open section reports rows, built from its record's detail
 * models.
 */
#include "account/ZQPointsIncomVC.h"

#include "account/ZQPointsHeadView.h"
#include "account/ZQPointsIncomCell.h"
#include "api/ZQUserInfoAD.h"

ZQPointsIncomVC::ZQPointsIncomVC() : ZQBaseTableViewController("ZQPointsIncomVC") { outlet("baseTable", baseTable_); }

void ZQPointsIncomVC::viewDidLoad()
{
    ZQBaseTableViewController::viewDidLoad();
    // The table from the layout, when it loaded, becomes the controller's table; the lines below
    // dereference tableView() without a check.
    if (auto table = baseTable_.lock()) {
        setTableView(table);
    }
    setFooter(std::make_shared<ui::LoadMoreFooter>());
    setHeader(std::make_shared<ui::RefreshHeader>());
    auto& table = *tableView();
    table.setShowsVerticalScrollIndicator(false);
    table.setSectionHeaderHeight(kHeaderHeight);
    setExtraCellLineHidden(table);
    table.setSeparatorStyle(ui::TableView::SeparatorStyle::None);
    table.registerCell(kCellIdentifier, [] { return std::make_shared<ZQPointsIncomCell>(kCellIdentifier); });
    // Gives the base controller the keys it pages by, before the first page is asked for.
    setPageKeys("score_detail", "total_count");
    loadPage(paging().firstPage());
    // Every section starts closed.
    isSelected_ = false;
}

void ZQPointsIncomVC::loadPage(int page)
{
    auto http = ZQPointsIncomeHttp::create();
    http->parameter()->setToken(ZQUserInfoAD::defaultUserInfoAD().userZQToken());
    // The page number travels as a string value, e.g. page 2 as "2".
    http->parameter()->setPage(core::Value(std::to_string(page)));
    requestPage(http, page);
}

void ZQPointsIncomVC::clickAction(int section)
{
    // Closed → opens `section`; open on the same section → closes; open on another section → stays
    // open but moves to `section`. For example, with 3 open, a tap on 3 closes it and a tap on 5
    // opens 5.
    isSelected_ = !isSelected_ || currentClickSection_ != section;
    currentClickSection_ = section;
    tableView()->reloadData();
}

int ZQPointsIncomVC::numberOfSectionsInTableView(ui::TableView&) { return static_cast<int>(dataSource()->size()); }

int ZQPointsIncomVC::numberOfRowsInSection(ui::TableView&, int section)
{
    // A closed section has no rows, so only the open one shows its details.
    if (!isOpen(section)) {
        return 0;
    }
    return static_cast<int>(modelsOf<DetailData>(record(section)->detail()).size());
}

ui::TableViewCellPtr ZQPointsIncomVC::cellForRowAtIndexPath(ui::TableView& table, ui::IndexPath path)
{
    // A dequeued cell of another type casts to null and is replaced by a fresh cell.
    auto cell = std::dynamic_pointer_cast<ZQPointsIncomCell>(table.dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (!cell) {
        cell = std::make_shared<ZQPointsIncomCell>(kCellIdentifier);
    }
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    const auto details = modelsOf<DetailData>(record(path.section)->detail());
    // A row index outside the record's detail list gets the blank cell rather than an out-of-range
    // read.
    if (path.row < 0 || static_cast<std::size_t>(path.row) >= details.size()) {
        return cell;
    }
    const auto& detail = *details[static_cast<std::size_t>(path.row)];
    if (auto* points = cell->sorceLB()) {
        points->setText(detail.Score().text());
    }
    if (auto* coverage = cell->textLB()) {
        coverage->setText(detail.Insurance().text());
    }
    return cell;
}

std::optional<double> ZQPointsIncomVC::heightForRowAtIndexPath(ui::TableView&, ui::IndexPath)
{
    // Every detail row has the same fixed height, whatever its text.
    return kDetailRowHeight;
}

std::optional<double> ZQPointsIncomVC::heightForHeaderInSection(ui::TableView&, int) { return kHeaderHeight; }

ui::ViewPtr ZQPointsIncomVC::viewForHeaderInSection(ui::TableView& table, int section)
{
    // Each call fills the header again from the record, so open/closed state and totals follow the
    // latest reloadData.
    const auto shown = record(section);
    auto header = ZQPointsHeadView::headerView(table);
    header->nameLabel().setText(shown->title().text());
    header->timeLabel().setText(shown->Instime().text());
    header->pointsLabel().setText("+" + shown->Score().text());
    // The total is shown only for a Price of at least 1; otherwise the label stays visible but
    // empty.
    const bool withTotal = shown->Price().intValue() >= 1;
    header->countsLabel().setText(withTotal ? "合计：" + shown->Price().text() : std::string());
    header->countsLabel().setHidden(false);
    const bool open = isOpen(section);
    header->arrowBtn().setHidden(open);
    header->downArrowImage().setHidden(!open);
    // The top separator line is hidden on the first section only.
    header->lineLabel1().setHidden(section == 0);
    auto& click = header->clickBtn();
    // Clearing the targets first keeps a header that already carries one from calling clickAction
    // twice or for another section.
    click.removeAllTargets(ui::TouchUpInside);
    // A tap is wired only when showSource accepts the record's SourceScore; otherwise the cleared
    // button calls nothing.
    if (header->showSource(shown->SourceScore().intValue())) {
        click.setUserInteractionEnabled(true);
        click.addTarget(
            weak_from_this(), [this, section](ui::Control&) { clickAction(section); }, ui::TouchUpInside);
    }
    return header;
}
