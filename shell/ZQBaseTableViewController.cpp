#include "shell/ZQBaseTableViewController.h"

ZQBaseTableViewController::ZQBaseTableViewController(std::string layoutName)
    : ZQViewController(std::move(layoutName))
{
}

ZQBaseTableViewController::~ZQBaseTableViewController()
{
    dataSource_.reset();
    if (tableView_) {
        tableView_->setDelegate({});
        tableView_->setDataSource({});
    }
}

void ZQBaseTableViewController::viewDidLoad()
{
    ZQViewController::viewDidLoad();
    const auto style = tableViewStyle_ == 1 ? ui::TableView::Style::Grouped : ui::TableView::Style::Plain;
    tableView_ = std::make_shared<ui::TableView>(view()->bounds(), style);
    const auto self = sharedAs<ZQBaseTableViewController>();
    tableView_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
    tableView_->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
    tableView_->setBackgroundColor(ui::Color::rgb(242, 242, 242));
    tableView_->setAutoresizingMask(ui::FlexibleAll);
    view()->addSubview(tableView_);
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
    tableView_->setFrame(view()->bounds());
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

void ZQBaseTableViewController::refreshViewBeginRefreshing(ui::RefreshView&) {}

int ZQBaseTableViewController::numberOfSectionsInTableView(ui::TableView&) { return 1; }

int ZQBaseTableViewController::numberOfRowsInSection(ui::TableView&, int)
{
    return static_cast<int>(dataSource()->size());
}

ui::TableViewCellPtr ZQBaseTableViewController::cellForRowAtIndexPath(ui::TableView&, ui::IndexPath)
{
    return nullptr;
}

void ZQBaseTableViewController::willDisplayCell(ui::TableView&, ui::TableViewCell& cell, ui::IndexPath)
{
    if (!seperatorFull_) {
        return;
    }
    cell.setSeparatorInset({});
    cell.setLayoutMargins({});
}

const core::ListPtr& ZQBaseTableViewController::dataSource()
{
    if (!dataSource_) {
        dataSource_ = std::make_shared<core::List>();
        dataSource_->reserve(1);
    }
    return dataSource_;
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
    refresh.setDelegate(std::static_pointer_cast<ui::RefreshViewDelegate>(sharedAs<ZQBaseTableViewController>()));
}

void ZQBaseTableViewController::appendPage(const core::ListPtr& rows, std::int64_t total)
{
    const auto& list = dataSource();
    if (page_ == 1) {
        list->clear();
    }
    if (rows) {
        for (const auto& row : rows->items()) {
            list->append(row);
        }
    }
    if (rows && !rows->empty()) {
        ++page_;
    }
    endRefreshing();
    if (tableView_) {
        tableView_->reloadData();
    }
    if (footer_) {
        footer_->setHidden(static_cast<std::int64_t>(list->size()) >= total);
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
