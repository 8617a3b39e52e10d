#include "shell/ZQBaseTableViewController.h"

ZQBaseTableViewController::ZQBaseTableViewController(std::string layoutName)
    : ZQViewController(std::move(layoutName))
{
}

ZQBaseTableViewController::~ZQBaseTableViewController()
{
    if (tableView_) {
        tableView_->setDelegate({});
        tableView_->setDataSource({});
    }
}

void ZQBaseTableViewController::viewDidLoad()
{
    ZQViewController::viewDidLoad();
    tableView_ = std::make_shared<ui::TableView>(view()->bounds(), tableViewStyle_);
    connect(*tableView_);
    tableView_->setBackgroundColor(ui::Color::rgb(242, 242, 242));
    tableView_->setAutoresizingMask(ui::FlexibleAll);
    view()->addSubview(tableView_);
}

void ZQBaseTableViewController::setTableView(ui::TableViewPtr table)
{
    if (!table || table == tableView_) {
        return;
    }
    if (tableView_) {
        tableView_->setDelegate({});
        tableView_->setDataSource({});
        if (ownTable_) {
            tableView_->removeFromSuperview();
        }
    }
    ownTable_ = false;
    tableView_ = std::move(table);
    connect(*tableView_);
}

void ZQBaseTableViewController::connect(ui::TableView& table)
{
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
    if (&began == header_.get()) {
        pulledDown();
    } else if (&began == footer_.get()) {
        pulledUp();
    }
}

int ZQBaseTableViewController::numberOfSectionsInTableView(ui::TableView&) { return 1; }

int ZQBaseTableViewController::numberOfRowsInSection(ui::TableView&, int)
{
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

void ZQBaseTableViewController::takePage(ZQPaging& asked, int page, const ZQResultModel& answer)
{
    if (!asked.accept(page, pageRows(asked, answer), answer.valueForKey(totalKey_).intValue())) {
        return;
    }
    if (&asked == &paging()) {
        showRows();
    }
}

core::ListPtr ZQBaseTableViewController::pageRows(const ZQPaging&, const ZQResultModel& answer)
{
    return answer.valueForKey(rowsKey_).list();
}

void ZQBaseTableViewController::showRows()
{
    if (tableView_) {
        tableView_->reloadData();
    }
    if (footer_) {
        footer_->setHidden(!paging().hasMore());
    }
}

void ZQBaseTableViewController::showCurrentTab()
{
    showRows();
    if (paging().loadedPage() == 0 && !paging().awaitedPage()) {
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
