/*
 * Page bookkeeping for one list: awaited_ marks the single page whose answer is taken, and
 * loadedPage_ moves only in accept.
 */
#include "shell/ZQPaging.h"

ZQPaging::ZQPaging() : rows_(std::make_shared<core::List>()) {}

// A null list is replaced by an empty one, so rows_ is never null.
void ZQPaging::setRows(core::ListPtr rows) { rows_ = rows ? std::move(rows) : std::make_shared<core::List>(); }

// With 20 rows loaded and a total of 25 this is true, unless an empty later page has set
// exhausted_.
bool ZQPaging::hasMore() const { return !exhausted_ && static_cast<std::int64_t>(rows_->size()) < total_; }

int ZQPaging::firstPage()
{
    awaited_ = 1;
    return 1;
}

std::optional<int> ZQPaging::nextPage()
{
    if (awaited_ || !hasMore()) {
        return std::nullopt;
    }
    // After page 2 is taken, this awaits and returns 3; a failed page 3 leaves loadedPage_ at 2,
    // so 3 is asked again.
    awaited_ = loadedPage_ + 1;
    return awaited_;
}

bool ZQPaging::accept(int page, const core::ListPtr& rows, std::int64_t total)
{
    if (awaited_ != page) {
        return false;
    }
    awaited_.reset();
    if (page == 1) {
        rows_->clear();
    }
    const bool empty = !rows || rows->empty();
    if (!empty) {
        for (const auto& row : rows->items()) {
            rows_->append(row);
        }
    }
    // Only an empty later page ends the list; an empty page 1 just clears the rows and takes the
    // total.
    exhausted_ = page > 1 && empty;
    total_ = total;
    loadedPage_ = page;
    return true;
}

void ZQPaging::fail(int page)
{
    if (awaited_ == page) {
        awaited_.reset();
    }
}

void ZQPaging::collapseTo(std::size_t count)
{
    if (rows_->size() <= count) {
        return;
    }
    // For example, 45 rows cut to 20 set the last page loaded to 1, so nextPage asks for page 2.
    rows_->items().resize(count);
    exhausted_ = false;
    loadedPage_ = 1;
}
