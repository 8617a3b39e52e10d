#pragma once

#include "platform/core/Value.h"
#include "platform/ui/LoadMoreFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/RefreshViewDelegate.h"
#include "platform/ui/TableView.h"
#include "shell/ZQViewController.h"

#include <cstdint>
#include <memory>

// The base of the list screens: a table filling the view with the screen as
// its data source and delegate, one section of `dataSource` rows,
// full-width separators, and the places for a pull-down refresh header and
// a pull-up load-more footer, whose delegate the screen is. Screens supply
// their cells and requests.
class ZQBaseTableViewController : public ZQViewController,
                                  public ui::TableViewDataSource,
                                  public ui::TableViewDelegate,
                                  public ui::RefreshViewDelegate {
public:
    explicit ZQBaseTableViewController(std::string layoutName = {});
    ~ZQBaseTableViewController() override;
    [[nodiscard]] std::string className() const override { return "ZQBaseTableViewController"; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

    // Fills dataSource; the grouped form asks on each appearance while empty.
    virtual void loadDataSource() {}
    // The header's or footer's call when it begins refreshing: nothing here.
    void refreshViewBeginRefreshing(ui::RefreshView& view) override;

    // Hides the lines under the last row.
    static void setExtraCellLineHidden(ui::TableView& table);

    [[nodiscard]] int numberOfSectionsInTableView(ui::TableView& table) override;
    [[nodiscard]] int numberOfRowsInSection(ui::TableView& table, int section) override;
    [[nodiscard]] ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView& table, ui::IndexPath path) override;
    void willDisplayCell(ui::TableView& table, ui::TableViewCell& cell, ui::IndexPath path) override;

    [[nodiscard]] const ui::TableViewPtr& tableView() const { return tableView_; }
    [[nodiscard]] int tableViewStyle() const { return tableViewStyle_; }
    void setTableViewStyle(int style) { tableViewStyle_ = style; }
    // The row list, made empty on first use; setDataSource keeps the given list itself.
    [[nodiscard]] const core::ListPtr& dataSource();
    void setDataSource(core::ListPtr list) { dataSource_ = std::move(list); }
    [[nodiscard]] const std::shared_ptr<ui::RefreshHeader>& header() const { return header_; }
    [[nodiscard]] const std::shared_ptr<ui::LoadMoreFooter>& footer() const { return footer_; }
    // Puts the pull-down header or the pull-up footer on the table (once
    // the view has loaded), with the screen as its delegate.
    void setHeader(std::shared_ptr<ui::RefreshHeader> header);
    void setFooter(std::shared_ptr<ui::LoadMoreFooter> footer);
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
    void attach(ui::RefreshView& view);
    // Takes the slot's strip off the table and puts the new one on.
    template <typename Strip>
    void replaceStrip(std::shared_ptr<Strip>& slot, std::shared_ptr<Strip> strip)
    {
        if (slot) {
            slot->setScrollView(nullptr);
        }
        slot = std::move(strip);
        if (slot && tableView_) {
            attach(*slot);
        }
    }

    ui::TableViewPtr tableView_;
    int tableViewStyle_ = 0;
    core::ListPtr dataSource_;
    std::shared_ptr<ui::RefreshHeader> header_;
    std::shared_ptr<ui::LoadMoreFooter> footer_;
    bool canPullRefresh_ = false;
    bool seperatorFull_ = true;
    bool extraSeperatorHide_ = false;
    bool laidOut_ = false;
    int page_ = 1;
};
