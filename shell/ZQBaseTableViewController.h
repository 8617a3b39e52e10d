#pragma once

#include "platform/core/Value.h"
#include "shell/RefreshView.h"
#include "shell/TableView.h"
#include "shell/ZQViewController.h"

#include <cstdint>
#include <memory>

// The base of the list screens: a table filling the view with the screen as
// its data source and delegate, one section of `dataSource` rows,
// full-width separators, and the places for a refresh header and a
// load-more footer. Screens supply their cells and requests.
class ZQBaseTableViewController : public ZQViewController,
                                  public shellkit::TableViewDataSource,
                                  public shellkit::TableViewDelegate {
public:
    explicit ZQBaseTableViewController(std::string layoutName = {});
    ~ZQBaseTableViewController() override;
    [[nodiscard]] std::string className() const override { return "ZQBaseTableViewController"; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

    // Fills dataSource; the grouped form asks on each appearance while empty.
    virtual void loadDataSource() {}
    // The header's or footer's call when it begins refreshing.
    virtual void refreshViewBeginRefreshing(shellkit::RefreshView& view);

    // Hides the lines under the last row.
    static void setExtraCellLineHidden(shellkit::TableView& table);

    [[nodiscard]] int numberOfSectionsInTableView(shellkit::TableView& table) override;
    [[nodiscard]] int numberOfRowsInSection(shellkit::TableView& table, int section) override;
    [[nodiscard]] std::shared_ptr<shellkit::TableViewCell> cellForRowAtIndexPath(shellkit::TableView& table,
                                                                                 shellkit::IndexPath path) override;
    void willDisplayCell(shellkit::TableView& table, shellkit::TableViewCell& cell, shellkit::IndexPath path) override;

    [[nodiscard]] const std::shared_ptr<shellkit::TableView>& tableView() const { return tableView_; }
    [[nodiscard]] int tableViewStyle() const { return tableViewStyle_; }
    void setTableViewStyle(int style) { tableViewStyle_ = style; }
    // The row list, made empty on first use; setDataSource keeps the given list itself.
    [[nodiscard]] const core::ListPtr& dataSource();
    void setDataSource(core::ListPtr list) { dataSource_ = std::move(list); }
    [[nodiscard]] const std::shared_ptr<shellkit::RefreshView>& header() const { return header_; }
    [[nodiscard]] const std::shared_ptr<shellkit::RefreshView>& footer() const { return footer_; }
    // Attaches the pull-down header or the pull-up footer to the table.
    void setHeader(std::shared_ptr<shellkit::RefreshView> header);
    void setFooter(std::shared_ptr<shellkit::RefreshView> footer);
    [[nodiscard]] bool canPullRefresh() const { return canPullRefresh_; }
    void setCanPullRefresh(bool can) { canPullRefresh_ = can; }
    [[nodiscard]] bool seperatorFull() const { return seperatorFull_; }
    void setSeperatorFull(bool full) { seperatorFull_ = full; }
    [[nodiscard]] bool extraSeperatorHide() const { return extraSeperatorHide_; }
    void setExtraSeperatorHide(bool hide) { extraSeperatorHide_ = hide; }

    // Paging: the page to ask for next (1 after a pull-down), and what an
    // answer's rows do: page 1 replaces the rows, later pages add to them;
    // the footer stays only while fewer rows than `total` are loaded.
    [[nodiscard]] int currentPage() const { return page_; }
    void restartPaging() { page_ = 1; }
    void appendPage(const core::ListPtr& rows, std::int64_t total);
    // Both refresh views back to rest (after an answer or a failure).
    void endRefreshing();

private:
    [[nodiscard]] std::shared_ptr<ZQBaseTableViewController> sharedList();
    void attach(const std::shared_ptr<shellkit::RefreshView>& view);
    void placeFooter();

    std::shared_ptr<shellkit::TableView> tableView_;
    int tableViewStyle_ = 0;
    core::ListPtr dataSource_;
    std::shared_ptr<shellkit::RefreshView> header_;
    std::shared_ptr<shellkit::RefreshView> footer_;
    bool canPullRefresh_ = false;
    bool seperatorFull_ = true;
    bool extraSeperatorHide_ = false;
    int page_ = 1;
};
