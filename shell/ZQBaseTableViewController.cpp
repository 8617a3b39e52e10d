/*
 * Implements the base of the list screens. Loading the view creates a table that fills it and
 * connects the screen as its data source and delegate, and the first layout reloads the table.
 * Pulls on the header or footer become loadPage calls on paging(). Answers to requestPage come
 * back through takePage, which lets ZQPaging accept or drop the page, runs pageTaken, and redraws
 * only when the paging that asked is the one shown. setTableView swaps in a layout's table and
 * moves the refresh views onto it.
 */
#include "shell/ZQBaseTableViewController.h"

#include <string_view>

ZQBaseTableViewController::ZQBaseTableViewController(std::string layoutName)
    : ZQViewController(std::move(layoutName))
{
}

ZQBaseTableViewController::~ZQBaseTableViewController()
{
    // Clears the table's links back to this screen, so a table held elsewhere cannot call into a
    // destroyed data source or delegate.
    if (tableView_) {
        tableView_->setDelegate({});
        tableView_->setDataSource({});
    }
}

void ZQBaseTableViewController::viewDidLoad()
{
    ZQViewController::viewDidLoad();
    // The table is created with the style set before this point; calling setTableViewStyle after
    // the load no longer changes it.
    tableView_ = std::make_shared<ui::TableView>(view()->bounds(), tableViewStyle_);
    connect(*tableView_);
    tableView_->setBackgroundColor(ui::Color::rgb(242, 242, 242));
    tableView_->setAutoresizingMask(ui::FlexibleAll);
    view()->addSubview(tableView_);
}

void ZQBaseTableViewController::setTableView(ui::TableViewPtr table)
{
    // A null table or the current one changes nothing, which avoids disconnecting and reconnecting
    // the same table.
    if (!table || table == tableView_) {
        return;
    }
    if (tableView_) {
        tableView_->setDelegate({});
        tableView_->setDataSource({});
        // Only the base's own table is taken out of the view; a previously supplied layout table
        // stays where its layout put it.
        if (ownTable_) {
            tableView_->removeFromSuperview();
        }
    }
    // From here on, appearing no longer resets the frame, because the table's frame belongs to its
    // layout.
    ownTable_ = false;
    tableView_ = std::move(table);
    connect(*tableView_);
}

void ZQBaseTableViewController::connect(ui::TableView& table)
{
    // The existing header and footer are re-attached here too, so they follow the table whenever
    // it changes.
    table.setDataSource(as<ui::TableViewDataSource>());
    table.setDelegate(as<ui::TableViewDelegate>());
    if (header_) {
        attach(*header_);
    }
    if (footer_) {
        attach(*footer_);
    }
}

void ZQBaseTableViewController::viewWillAppear(bool animated)
{
    ZQViewController::viewWillAppear(animated);
    // The table is used without a null check, so this relies on viewDidLoad or setTableView having
    // provided one.
    if (ownTable_) {
        tableView_->setFrame(view()->bounds());
    }
    if (extraSeperatorHide_) {
        setExtraCellLineHidden(*tableView_);
    }
}

void ZQBaseTableViewController::viewDidLayoutSubviews()
{
    ZQViewController::viewDidLayoutSubviews();
    if (!tableView_) {
        return;
    }
    // As on the phone, the table asks for its rows when it is first laid out.
    if (!laidOut_) {
        laidOut_ = true;
        tableView_->reloadData();
    }
    if (!seperatorFull_) {
        return;
    }
    tableView_->setSeparatorInset({});
    tableView_->setLayoutMargins({});
}

void ZQBaseTableViewController::setExtraCellLineHidden(ui::TableView& table)
{
    auto empty = std::make_shared<ui::View>();
    empty->setBackgroundColor(ui::Color::clear());
    table.setTableFooterView(std::move(empty));
}

void ZQBaseTableViewController::loadPage(int) {}

void ZQBaseTableViewController::pulledDown() { loadPage(paging().firstPage()); }

void ZQBaseTableViewController::pulledUp()
{
    // When nextPage gives no value, no further page is asked for, and the footer is put back to
    // rest so the pull ends.
    const auto page = paging().nextPage();
    if (!page) {
        if (footer_) {
            footer_->endRefreshing();
        }
        return;
    }
    loadPage(*page);
}

void ZQBaseTableViewController::refreshViewBeginRefreshing(ui::RefreshView& began)
{
    // The two strips are told apart by address because one delegate serves both; a view that is
    // neither is ignored.
    if (&began == header_.get()) {
        pulledDown();
    } else if (&began == footer_.get()) {
        pulledUp();
    }
}

void ZQBaseTableViewController::registerSpacerCell(ui::TableView& table, const std::string& identifier,
                                                   ui::Color colour)
{
    table.registerCell(identifier, [identifier, colour] {
        auto spacer = std::make_shared<ui::TableViewCell>(ui::TableViewCell::Style::Default, identifier);
        spacer->setBackgroundColor(colour);
        spacer->contentView().setBackgroundColor(colour);
        spacer->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
        return spacer;
    });
}

int ZQBaseTableViewController::numberOfSectionsInTableView(ui::TableView&) { return 1; }

int ZQBaseTableViewController::numberOfRowsInSection(ui::TableView&, int)
{
    // There is only one section, so every row of dataSource counts, and an empty list gives zero
    // rows.
    return static_cast<int>(dataSource()->size());
}

ui::TableViewCellPtr ZQBaseTableViewController::cellForRowAtIndexPath(ui::TableView& table, ui::IndexPath path)
{
    return table.dequeueReusableCell(kDefaultCellIdentifier, path);
}

void ZQBaseTableViewController::willDisplayCell(ui::TableView&, ui::TableViewCell& cell, ui::IndexPath)
{
    if (!seperatorFull_) {
        return;
    }
    cell.setSeparatorInset({});
    cell.setLayoutMargins({});
}

const core::Value& ZQBaseTableViewController::rowValueAt(ui::IndexPath path)
{
    static const core::Value none;
    const auto& rows = dataSource();
    // An out-of-range row, including a negative one, gets a shared unset value instead of a
    // failing at(); rowAt then turns that into an empty T.
    if (path.row < 0 || static_cast<std::size_t>(path.row) >= rows->size()) {
        return none;
    }
    return rows->at(static_cast<std::size_t>(path.row));
}

void ZQBaseTableViewController::setHeader(std::shared_ptr<ui::RefreshHeader> header)
{
    replaceStrip(header_, std::move(header));
}

void ZQBaseTableViewController::setFooter(std::shared_ptr<ui::LoadMoreFooter> footer)
{
    replaceStrip(footer_, std::move(footer));
}

void ZQBaseTableViewController::attach(ui::RefreshView& refresh)
{
    refresh.setScrollView(tableView_);
    refresh.setDelegate(as<ui::RefreshViewDelegate>());
}

void ZQBaseTableViewController::setPageKeys(std::string rowsKey, std::string totalKey)
{
    rowsKey_ = std::move(rowsKey);
    totalKey_ = std::move(totalKey);
}

namespace {

// The value at a key of the answer, or at a path of keys through its child
// objects ("content.list"); unset when a step is missing.
const core::Value& valueAtPath(const ZQDataModel& answer, std::string_view path)
{
    static const core::Value unset;
    // For "content.list" the dot is at 7, so "content" is read here and "list" is looked up
    // recursively in the child model; a path with no dot ends at once.
    const auto dot = path.find('.');
    const core::Value& value = answer.valueForKey(path.substr(0, dot));
    if (dot == std::string_view::npos) {
        return value;
    }
    const auto child = value.as<ZQDataModel>();
    // A step whose value isn't a model object ends the walk with the unset value.
    return child ? valueAtPath(*child, path.substr(dot + 1)) : unset;
}

} // namespace

void ZQBaseTableViewController::takePage(ZQPaging& asked, int page, const ZQResultModel& answer)
{
    // The rows and total are read before ZQPaging decides, and when accept refuses the page, for
    // example a stale one, nothing else happens.
    if (!asked.accept(page, pageRows(asked, answer), valueAtPath(answer, totalKey_).intValue())) {
        return;
    }
    pageTaken(asked, answer);
    // An answer for a tab that is no longer current is kept in that tab's paging but not drawn.
    if (&asked == &paging()) {
        showRows();
    }
}

core::ListPtr ZQBaseTableViewController::pageRows(const ZQPaging&, const ZQResultModel& answer)
{
    return valueAtPath(answer, rowsKey_).list();
}

void ZQBaseTableViewController::pageTaken(ZQPaging&, const ZQResultModel&) {}

void ZQBaseTableViewController::showRows()
{
    if (tableView_) {
        tableView_->reloadData();
    }
    if (footer_) {
        // The footer is hidden once paging reports that no further page remains.
        footer_->setHidden(!paging().hasMore());
    }
}

void ZQBaseTableViewController::showCurrentTab(AskAgain ask)
{
    showRows();
    // A page already in flight will redraw when it answers, so no second request is sent.
    if (paging().awaitedPage()) {
        return;
    }
    // A tab whose page 1 came back empty has a loadedPage that is no longer 0 but no rows, so it
    // asks again only under NoRows.
    const bool empty = ask == AskAgain::NoRows ? paging().rows()->empty() : paging().loadedPage() == 0;
    if (empty) {
        loadPage(paging().firstPage());
    }
}

void ZQBaseTableViewController::endRefreshing()
{
    if (header_) {
        header_->endRefreshing();
    }
    if (footer_) {
        footer_->endRefreshing();
    }
}
