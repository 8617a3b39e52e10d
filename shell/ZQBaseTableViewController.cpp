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

std::shared_ptr<ZQBaseTableViewController> ZQBaseTableViewController::sharedList()
{
    return std::static_pointer_cast<ZQBaseTableViewController>(shared_from_this());
}

void ZQBaseTableViewController::viewDidLoad()
{
    ZQViewController::viewDidLoad();
    const auto style = tableViewStyle_ == 1 ? shellkit::TableView::Style::Grouped : shellkit::TableView::Style::Plain;
    tableView_ = std::make_shared<shellkit::TableView>(view()->bounds(), style);
    const auto self = sharedList();
    tableView_->setDataSource(std::static_pointer_cast<shellkit::TableViewDataSource>(self));
    tableView_->setDelegate(std::static_pointer_cast<shellkit::TableViewDelegate>(self));
    tableView_->setBackgroundColor(ui::Color::rgb(242, 242, 242));
    tableView_->setAutoresizingMask(ui::FlexibleAll);
    view()->addSubview(tableView_);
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
    if (!seperatorFull_ || !tableView_) {
        return;
    }
    tableView_->setSeparatorInset({});
    tableView_->setLayoutMargins({});
}

void ZQBaseTableViewController::setExtraCellLineHidden(shellkit::TableView& table)
{
    auto empty = std::make_shared<ui::View>();
    empty->setBackgroundColor(ui::Color::clear());
    table.setTableFooterView(std::move(empty));
}

void ZQBaseTableViewController::refreshViewBeginRefreshing(shellkit::RefreshView&) {}

int ZQBaseTableViewController::numberOfSectionsInTableView(shellkit::TableView&) { return 1; }

int ZQBaseTableViewController::numberOfRowsInSection(shellkit::TableView&, int)
{
    return static_cast<int>(dataSource()->size());
}

std::shared_ptr<shellkit::TableViewCell> ZQBaseTableViewController::cellForRowAtIndexPath(shellkit::TableView&,
                                                                                          shellkit::IndexPath)
{
    return nullptr;
}

void ZQBaseTableViewController::willDisplayCell(shellkit::TableView&, shellkit::TableViewCell& cell,
                                                shellkit::IndexPath)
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

void ZQBaseTableViewController::setHeader(std::shared_ptr<shellkit::RefreshView> header)
{
    header_ = std::move(header);
    attach(header_);
    if (header_) {
        header_->setFrame({0, -shellkit::RefreshView::kHeight, header_->frame().width(), shellkit::RefreshView::kHeight});
    }
}

void ZQBaseTableViewController::setFooter(std::shared_ptr<shellkit::RefreshView> footer)
{
    footer_ = std::move(footer);
    attach(footer_);
    placeFooter();
}

void ZQBaseTableViewController::attach(const std::shared_ptr<shellkit::RefreshView>& refresh)
{
    if (!refresh) {
        return;
    }
    std::weak_ptr<ZQBaseTableViewController> weak = sharedList();
    refresh->setBeginRefreshing([weak](shellkit::RefreshView& began) {
        if (auto screen = weak.lock()) {
            screen->refreshViewBeginRefreshing(began);
        }
    });
    if (tableView_) {
        tableView_->addSubview(refresh);
    }
}

void ZQBaseTableViewController::placeFooter()
{
    if (!footer_ || !tableView_) {
        return;
    }
    footer_->setFrame({0, tableView_->contentHeight(), footer_->frame().width(), shellkit::RefreshView::kHeight});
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
    placeFooter();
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
