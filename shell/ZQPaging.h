#pragma once

#include "platform/core/Value.h"

#include <cstddef>
#include <cstdint>
#include <optional>

// One paged list: the rows loaded so far, the total the service reports,
// the last page loaded and the page whose answer the list waits for. A
// list screen holds one per tab; ZQBaseTableViewController holds one for
// a list without tabs.
//
//   asking:    int page = paging.firstPage();        first load, pull-down
//              if (auto page = paging.nextPage())    pull-up
//   answer:    paging.accept(page, rows, total)      false: a stale page, dropped
//   failure:   paging.fail(page)
//
// Page 1 replaces the rows and later pages add to them; the rows stay as
// they are until an answer comes, so a failed pull-down keeps them. Each
// answer is tagged with the page it was asked for: only the awaited page
// is taken (a late page 2 after a pull-down is dropped). The last page
// loaded moves only with a page taken, so a failed page is asked again.
class ZQPaging {
public:
    ZQPaging();

    // The rows loaded, one list object for the list's life (a table's
    // dataSource may be this very list); setRows puts another in its place.
    [[nodiscard]] const core::ListPtr& rows() const { return rows_; }
    void setRows(core::ListPtr rows);
    [[nodiscard]] std::int64_t total() const { return total_; }
    // 0 before the first page.
    [[nodiscard]] int loadedPage() const { return loadedPage_; }
    [[nodiscard]] std::optional<int> awaitedPage() const { return awaited_; }
    // More rows than loaded remain: the load-more footer shows.
    [[nodiscard]] bool hasMore() const;

    // Waits for page 1 (dropping any other page awaited) and returns 1.
    int firstPage();
    // Waits for the page after the last one loaded and returns it; nothing
    // while every row is loaded or another page is awaited.
    std::optional<int> nextPage();
    // A valid answer for `page`: takes its rows and total and returns true,
    // or returns false and changes nothing when the page is not awaited.
    bool accept(int page, const core::ListPtr& rows, std::int64_t total);
    // No valid answer for `page`: the list stops waiting for it.
    void fail(int page);
    // Keeps only the first `count` rows, as though page 1 were the last
    // page loaded: the next page asked for is page 2 again.
    void collapseTo(std::size_t count);

private:
    core::ListPtr rows_;
    std::int64_t total_ = 0;
    int loadedPage_ = 0;
    std::optional<int> awaited_;
    // A later page that came back empty ends the list whatever the total says.
    bool exhausted_ = false;
};
