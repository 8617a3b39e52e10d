#pragma once

#include "api/ZQResultModel.h"
#include "platform/core/Value.h"
#include "platform/ui/Color.h"
#include "platform/ui/LoadMoreFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/RefreshViewDelegate.h"
#include "platform/ui/TableView.h"
#include "shell/ZQPaging.h"
#include "shell/ZQViewController.h"

#include <cstddef>
#include <memory>
#include <string>

// The base of the list screens: a table filling the view with the screen
// as its data source and delegate, one section of rows, full-width
// separators, places for a pull-down refresh header and a pull-up load-more
// footer (the screen is their delegate), and paging. A paged list is its
// request, the key of its rows in the answer and its cell:
//
//   class ZQMessageListVC : public ZQBaseTableViewController {
//       void viewDidLoad() override
//       {
//           ZQBaseTableViewController::viewDidLoad();
//           setTitle("消息中心");
//           setHeader(std::make_shared<ui::RefreshHeader>());
//           setFooter(std::make_shared<ui::LoadMoreFooter>());
//           setPageKeys("message_detail", "total_count");
//           loadPage(paging().firstPage());
//       }
//       void loadPage(int page) override
//       {
//           auto http = ZQMyMessageHttp::create();
//           http->parameter()->setPage(core::Value(std::to_string(page)));
//           requestPage(http, page);
//       }
//       ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView& table, ui::IndexPath path) override
//       {
//           auto cell = ZQBaseTableViewController::cellForRowAtIndexPath(table, path);
//           cell->textLabel().setText(rowAt<MessageData>(path)->Title().text());
//           return cell;
//       }
//   };
//
// The pull-down asks for page 1 (pulledDown), the pull-up for the next
// page while rows remain (pulledUp); the answer's rows replace (page 1) or
// extend the rows, and the footer shows only while rows remain (ZQPaging).
//
// A list with tabs keeps one ZQPaging per tab, as members, and returns the
// current tab's from paging(): the rows shown, the pulls and the answers
// all follow it, and each answer goes to the tab that asked for it. After
// a tab switch the screen calls showCurrentTab().
//
// A screen whose layout holds its table hands it over with setTableView.
class ZQBaseTableViewController : public ZQViewController,
                                  public ui::TableViewDataSource,
                                  public ui::TableViewDelegate,
                                  public ui::RefreshViewDelegate {
public:
    // The reuse identifier of the base's default cell.
    static constexpr const char* kDefaultCellIdentifier = "ZQBaseTableViewCell";

    explicit ZQBaseTableViewController(std::string layoutName = {});
    ~ZQBaseTableViewController() override;
    [[nodiscard]] std::string className() const override { return "ZQBaseTableViewController"; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

    // Fills dataSource; the grouped form asks on each appearance while empty.
    virtual void loadDataSource() {}
    // Sends the request for `page` of the rows shown (paging()); lists that
    // page override it, usually with requestPage.
    virtual void loadPage(int page);
    // The pull-down: page 1 again.
    virtual void pulledDown();
    // The pull-up: the next page while rows remain; otherwise the footer
    // goes back to rest.
    virtual void pulledUp();
    // The header's or footer's call when it begins refreshing: pulledDown
    // or pulledUp.
    void refreshViewBeginRefreshing(ui::RefreshView& view) override;

    // Hides the lines under the last row.
    static void setExtraCellLineHidden(ui::TableView& table);
    // Registers under `identifier` a plain cell that only fills its row
    // with `colour` and takes no selection look: the gap between cards.
    static void registerSpacerCell(ui::TableView& table, const std::string& identifier, ui::Color colour);

    [[nodiscard]] int numberOfSectionsInTableView(ui::TableView& table) override;
    [[nodiscard]] int numberOfRowsInSection(ui::TableView& table, int section) override;
    // A default cell under kDefaultCellIdentifier, never null; screens style
    // it or supply their own.
    [[nodiscard]] ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView& table, ui::IndexPath path) override;
    void willDisplayCell(ui::TableView& table, ui::TableViewCell& cell, ui::IndexPath path) override;

    [[nodiscard]] const ui::TableViewPtr& tableView() const { return tableView_; }
    // Uses the table (a layout's) in place of the base's own, which leaves
    // the view: the screen becomes its data source and delegate and the
    // refresh views move onto it. Its frame stays the layout's.
    void setTableView(ui::TableViewPtr table);
    [[nodiscard]] ui::TableView::Style tableViewStyle() const { return tableViewStyle_; }
    // Takes effect when the view loads.
    void setTableViewStyle(ui::TableView::Style style) { tableViewStyle_ = style; }
    // The rows shown: the rows of paging(), one list object.
    [[nodiscard]] const core::ListPtr& dataSource() { return paging().rows(); }
    void setDataSource(core::ListPtr list) { paging().setRows(std::move(list)); }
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

    // The paging of the rows shown. A list with tabs returns the current
    // tab's; each must live as long as the screen (a member).
    [[nodiscard]] virtual ZQPaging& paging() { return paging_; }
    // Reloads the table from paging() and shows the footer only while rows
    // remain; a screen that shows more with its rows adds to it.
    virtual void showRows();
    // When a tab shown again asks for its page 1 (while it waits for none):
    // only before any page came, or also while it holds no row (its first
    // page came back empty).
    enum class AskAgain { NothingLoaded, NoRows };
    // After a tab switch: shows the tab's rows, and asks for its page 1 as
    // `ask` says.
    void showCurrentTab(AskAgain ask = AskAgain::NothingLoaded);
    // Both refresh views back to rest.
    void endRefreshing();

    // The row at the path as a T; a row that is missing or of another kind
    // (the service sent something else) reads as an empty T, never null.
    template <typename T>
    [[nodiscard]] std::shared_ptr<T> rowAt(ui::IndexPath path)
    {
        if (auto row = rowValueAt(path).as<T>()) {
            return row;
        }
        return T::create();
    }
    // The row's value: element `path.row` of dataSource; the grouped form
    // reads it from the section's list.
    [[nodiscard]] virtual const core::Value& rowValueAt(ui::IndexPath path);

protected:
    // Where the rows and the total stand in a page's answer; "List" and
    // "Total" unless set. A key may go through child objects of the
    // answer: "content.list".
    void setPageKeys(std::string rowsKey, std::string totalKey);

    // Sends `page` of the rows shown: the answer's rows go to the paging
    // that asked (also after a tab switch), a stale page is dropped, the
    // refresh views end when the awaited page answers or fails, and an
    // invalid answer or a failure toasts as every request does (send).
    template <typename Endpoint>
    void requestPage(const std::shared_ptr<Endpoint>& endpoint, int page, std::string spinner = {})
    {
        ZQPaging* asked = &paging();
        send(endpoint, {.spinner = std::move(spinner),
                        .valid = [this, asked, page](Endpoint& answered) {
                            takePage(*asked, page, *answered.resultModel());
                        },
                        .invalid = [asked, page](Endpoint&) { asked->fail(page); },
                        .failed = [asked, page](const net::Error&) { asked->fail(page); },
                        .ended =
                            [this, asked, page] {
                                if (asked->awaitedPage() == page) {
                                    endRefreshing();
                                }
                            }});
    }
    // A valid answer for `page` of `paging`: its rows (pageRows) and its
    // total by the total key; shown at once when `paging` is the one shown.
    void takePage(ZQPaging& paging, int page, const ZQResultModel& answer);
    // The rows of an answer for `paging`: the list under the rows key (a
    // path of keys reaches into child objects). A list whose rows stand
    // elsewhere in its answer reads them itself.
    [[nodiscard]] virtual core::ListPtr pageRows(const ZQPaging& paging, const ZQResultModel& answer);
    // A page's answer was taken into `paging`, before its rows are shown;
    // for what else a screen reads from its pages' answers.
    virtual void pageTaken(ZQPaging& paging, const ZQResultModel& answer);

private:
    void connect(ui::TableView& table);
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
    bool ownTable_ = true;
    ui::TableView::Style tableViewStyle_ = ui::TableView::Style::Plain;
    ZQPaging paging_;
    std::string rowsKey_ = "List";
    std::string totalKey_ = "Total";
    std::shared_ptr<ui::RefreshHeader> header_;
    std::shared_ptr<ui::LoadMoreFooter> footer_;
    bool canPullRefresh_ = false;
    bool seperatorFull_ = true;
    bool extraSeperatorHide_ = false;
    bool laidOut_ = false;
};
