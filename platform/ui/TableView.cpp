/*
 * Shows a scrolling table that keeps views only for rows and section headers and footers in view.
 * reloadData and reloadSections ask the data source and delegate for counts and heights into
 * sections_; placeEverything turns them into TableGeometry, sets the content size and calls tile,
 * which also runs on every offset change. tile asks the data source for cells of rows entering the
 * bounds and returns leaving cells to reuse pools keyed by identifier. shown_ maps index paths to
 * live cells and decorations_ holds live header and footer views; selection and the swipe delete
 * button are kept by index path, so they survive cell reuse.
 */
#include "platform/ui/TableView.h"

#include "platform/ui/Layout.h"
#include "platform/ui/SubviewSlot.h"

#include <algorithm>

namespace ui {

namespace {

// Layouts may name the class, plain or grouped.
[[maybe_unused]] const bool tableViewInLayouts =
    (Layout::registerClass("TableView", [] { return std::make_shared<TableView>(); }),
     Layout::registerClass("GroupedTableView",
                           [] { return std::make_shared<TableView>(Rect{}, TableView::Style::Grouped); }),
     true);

} // namespace

TableView::TableView(Rect frame, Style style) : ScrollView(frame), style_(style)
{
    // Grouped tables get a light grey background, plain ones white.
    setBackgroundColor(style == Style::Grouped ? Color::rgb(239, 239, 244) : Color::white());
}

void TableView::setDelegate(std::weak_ptr<TableViewDelegate> delegate)
{
    // The same delegate is kept for table callbacks and handed to ScrollView for scroll callbacks.
    delegate_ = delegate;
    ScrollView::setDelegate(std::move(delegate));
}

void TableView::setTableHeaderView(ViewPtr view)
{
    // Placement is redone because the header's height shifts everything below it.
    replaceSubview(*this, tableHeader_, std::move(view));
    placeEverything();
}

void TableView::setTableFooterView(ViewPtr view)
{
    replaceSubview(*this, tableFooter_, std::move(view));
    placeEverything();
}

void TableView::registerCell(const std::string& identifier, CellFactory factory)
{
    // A cell made here is put back under the identifier it was made for,
    // whatever identifier the factory gave it, so it is reused.
    cells_.registerMaker(identifier, [identifier, factory = std::move(factory)]() -> ViewPtr {
        auto cell = factory();
        // A factory that sets no identifier gets the registered one, so enqueue returns the cell
        // to this pool.
        if (cell && cell->reuseIdentifier_.empty()) {
            cell->reuseIdentifier_ = identifier;
        }
        return cell;
    });
}

void TableView::registerHeaderFooterView(const std::string& identifier, HeaderFooterFactory factory)
{
    headerFooters_.registerMaker(identifier, [identifier, factory = std::move(factory)]() -> ViewPtr {
        auto view = factory();
        if (view && view->reuseIdentifier_.empty()) {
            view->reuseIdentifier_ = identifier;
        }
        return view;
    });
}

TableViewCellPtr TableView::dequeueReusableCellWithIdentifier(const std::string& identifier)
{
    // A pooled view of another type comes back null; a reused cell is prepared before being handed
    // out.
    auto cell = std::dynamic_pointer_cast<TableViewCell>(cells_.take(identifier));
    if (cell) {
        cell->prepareForReuse();
    }
    return cell;
}

TableViewCellPtr TableView::dequeueReusableCell(const std::string& identifier, IndexPath)
{
    if (auto cell = dequeueReusableCellWithIdentifier(identifier)) {
        return cell;
    }
    // Never null: when nothing comes back, a default-style cell with the identifier is made.
    return std::make_shared<TableViewCell>(TableViewCell::Style::Default, identifier);
}

TableViewHeaderFooterViewPtr TableView::dequeueReusableHeaderFooterView(const std::string& identifier)
{
    auto view = std::dynamic_pointer_cast<TableViewHeaderFooterView>(headerFooters_.take(identifier));
    if (view) {
        view->prepareForReuse();
    }
    return view;
}

void TableView::reloadData()
{
    // Shown views are dropped before heights are asked again, so no cell keeps a stale path, and
    // the selection is cleared with them.
    dropEverythingShown();
    selected_.reset();
    gatherGeometry();
    placeEverything();
}

void TableView::reloadRowsAtIndexPaths(const std::vector<IndexPath>& paths)
{
    for (const auto& path : paths) {
        auto it = shown_.find(path);
        if (it == shown_.end()) {
            continue;
        }
        // Reloaded rows are only dropped; tile finds them missing and asks the data source afresh.
        // Heights are not gathered again.
        enqueue(it->second);
        shown_.erase(it);
    }
    tile();
}

TableViewCell* TableView::cellForRowAtIndexPath(IndexPath path) const
{
    auto it = shown_.find(path);
    return it == shown_.end() ? nullptr : it->second.get();
}

std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell& cell) const
{
    // Only shown cells are searched; a cell off screen gives nullopt.
    for (const auto& [path, shown] : shown_) {
        if (shown.get() == &cell) {
            return path;
        }
    }
    return std::nullopt;
}

std::vector<IndexPath> TableView::indexPathsForVisibleRows() const
{
    std::vector<IndexPath> paths;
    for (const auto& entry : shown_) {
        paths.push_back(entry.first);
    }
    return paths;
}

std::vector<TableViewCell*> TableView::visibleCells() const
{
    std::vector<TableViewCell*> cells;
    for (const auto& entry : shown_) {
        cells.push_back(entry.second.get());
    }
    return cells;
}

View* TableView::headerViewForSection(int section) const
{
    for (const auto& d : decorations_) {
        if (d.header && d.section == section) {
            return d.view.get();
        }
    }
    return nullptr;
}

View* TableView::footerViewForSection(int section) const
{
    for (const auto& d : decorations_) {
        if (!d.header && d.section == section) {
            return d.view.get();
        }
    }
    return nullptr;
}

Rect TableView::rectForRowAtIndexPath(IndexPath path) const { return spanRect(geometry_.row(path)); }

// Only the height of the point counts.
std::optional<IndexPath> TableView::indexPathForRowAtPoint(Point point) const { return geometry_.rowAt(point.y); }

void TableView::scrollToRowAtIndexPath(IndexPath path, ScrollPosition position, bool animated)
{
    if (!geometry_.contains(path)) {
        return;
    }
    const auto span = geometry_.row(path);
    const double view = bounds().height();
    double y = contentOffset().y;
    switch (position) {
    case ScrollPosition::Top:
        y = span.top;
        break;
    case ScrollPosition::Middle:
        // The row is centred: view 500, row top 1000 and height 44 give 1000 - 228 = 772.
        y = span.top - (view - span.height) / 2;
        break;
    case ScrollPosition::Bottom:
        y = span.bottom() - view;
        break;
    case ScrollPosition::None:
        // Scrolls the least needed: a row above the view comes to the top, one below aligns its
        // bottom, and a visible row leaves y as it is. View 500 at y 0 and row 600 to 644 give
        // 144.
        y = span.top < y ? span.top : std::max(y, span.bottom() - view);
        break;
    }
    // Clamping keeps rows near either end from scrolling past the content.
    y = std::clamp(y, minimumOffset().y, maximumOffset().y);
    setContentOffset({contentOffset().x, y}, animated);
}

void TableView::selectRowAtIndexPath(IndexPath path, bool animated, ScrollPosition position)
{
    if (!geometry_.contains(path)) {
        return;
    }
    // One selection at a time: the previous cell is unmarked first.
    if (selected_ && *selected_ != path) {
        setCellSelected(*selected_, false);
    }
    selected_ = path;
    // Only a shown cell changes now; an off-screen one takes its state from selected_ when
    // tileRows makes it.
    setCellSelected(path, true);
    if (position != ScrollPosition::None) {
        scrollToRowAtIndexPath(path, position, animated);
    }
}

void TableView::deselectRowAtIndexPath(IndexPath path, bool)
{
    setCellSelected(path, false);
    if (selected_ == path) {
        selected_.reset();
    }
}

bool TableView::handleTap(Point point)
{
    if (recognizeTap()) {
        return true;
    }
    // While a delete button shows, a tap that reaches the table only hides it and selects nothing.
    if (confirming_) {
        hideDeleteConfirmation();
        return true;
    }
    // Taps on a shown header or footer are left unhandled and select no row.
    for (const auto& d : decorations_) {
        if (d.view->frame().contains(point)) {
            return false;
        }
    }
    const auto path = geometry_.rowAt(point.y);
    if (!path || !allowsSelection_) {
        return false;
    }
    // Held because delegate callbacks may release the last other owner of the table.
    auto keepAlive = sharedSelf();
    const auto previous = selected_;
    // Tapping the selected row again keeps it selected and still sends didSelect.
    if (previous && *previous != *path) {
        deselectRowAtIndexPath(*previous, false);
        if (auto d = tableDelegate()) {
            d->didDeselectRowAtIndexPath(*this, *previous);
        }
    }
    selectRowAtIndexPath(*path, false, ScrollPosition::None);
    if (auto d = tableDelegate()) {
        d->didSelectRowAtIndexPath(*this, *path);
    }
    return true;
}

bool TableView::swipeToDeleteRow(IndexPath path)
{
    auto* cell = cellForRowAtIndexPath(path);
    auto source = dataSource();
    // Only a shown row whose data source allows editing can be swiped.
    if (!cell || !source || !source->canEditRowAtIndexPath(*this, path)) {
        return false;
    }
    auto delegate = tableDelegate();
    // Without a delegate the style is Delete; any other style refuses the swipe.
    const auto style = delegate ? delegate->editingStyleForRowAtIndexPath(*this, path) : TableViewCell::EditingStyle::Delete;
    if (style != TableViewCell::EditingStyle::Delete) {
        return false;
    }
    // Only one confirmation shows at a time.
    hideDeleteConfirmation();
    const auto title = delegate ? delegate->titleForDeleteConfirmationButton(*this, path) : std::nullopt;
    // Without a delegate title a fixed default title is used.
    auto& button = cell->showDeleteConfirmation(title.value_or("删除"));
    // The button captures the path by value, so it commits the row it was shown on; the target is
    // registered through weak_from_this().
    button.addTarget(weak_from_this(), [this, path](Control&) { commitDeletion(path); }, TouchUpInside);
    confirming_ = path;
    return true;
}

void TableView::hideDeleteConfirmation()
{
    if (!confirming_) {
        return;
    }
    if (auto* cell = cellForRowAtIndexPath(*confirming_)) {
        cell->hideDeleteConfirmation();
    }
    confirming_.reset();
}

void TableView::commitDeletion(IndexPath path)
{
    // Held because the data source may reload or drop the table while committing.
    auto keepAlive = sharedSelf();
    // The button is gone before the data source is told, so it sees no pending confirmation.
    hideDeleteConfirmation();
    if (auto source = dataSource()) {
        source->commitEditingStyle(*this, TableViewCell::EditingStyle::Delete, path);
    }
}

void TableView::layoutSubviews()
{
    ScrollView::layoutSubviews();
    // Each layout pass rebuilds positions from the stored heights without asking the data source
    // again.
    placeEverything();
}

void TableView::placeEverything()
{
    // The table header and footer keep the heights their frames already have; only their width and
    // position are set here.
    const double headerHeight = tableHeader_ ? tableHeader_->frame().height() : 0;
    const double footerHeight = tableFooter_ ? tableFooter_->frame().height() : 0;
    geometry_.rebuild(headerHeight, sections_, footerHeight);
    setContentSize({bounds().width(), geometry_.contentHeight()});
    placeFixedViews();
    // Shown cells move to their new spots before tile, which only adds and removes.
    for (const auto& [path, cell] : shown_) {
        cell->setFrame(spanRect(geometry_.row(path)));
    }
    tile();
}

TableGeometry::Span TableView::decorationShowSpan(bool header, int section) const
{
    if (!header) {
        return geometry_.footer(section);
    }
    const auto own = geometry_.header(section);
    // Grouped headers and zero-height headers show only over their own span; a plain header counts
    // as showing down to its section's end.
    if (style_ != Style::Plain || own.height <= 0) {
        return own;
    }
    // A pinned header shows while any of its section does.
    return {own.top, geometry_.footer(section).bottom() - own.top};
}

Rect TableView::decorationRect(bool header, int section) const
{
    if (!header) {
        return spanRect(geometry_.footer(section));
    }
    auto span = geometry_.header(section);
    if (style_ == Style::Plain) {
        // A plain header pins to the visible top but is pushed up by its section's end: header at
        // 200, 28 high, footer top 800, visible top 500 gives 500; visible top 790 gives 772.
        const double top = contentOffset().y + contentInset().top;
        const double rowsEnd = geometry_.footer(section).top;
        span.top = std::max(span.top, std::min(top, rowsEnd - span.height));
    }
    return spanRect(span);
}

View* TableView::hitTest(Point point)
{
    if (!takesTouches() || !pointInside(point)) {
        return nullptr;
    }
    // Headers are tested before rows because a pinned header can lie over them.
    for (const auto& d : decorations_) {
        if (!d.header) {
            continue;
        }
        // The point is converted into the header's own coordinates.
        if (auto* hit = d.view->hitTest(d.view->layer().fromSuper(point))) {
            return hit;
        }
    }
    return ScrollView::hitTest(point);
}

void TableView::contentOffsetDidChange() { tile(); }

void TableView::gatherGeometry()
{
    auto source = dataSource();
    auto delegate = tableDelegate();
    std::vector<TableGeometry::Section> sections;
    // A negative section count reads as 0, and no data source gives an empty table.
    const int count = source ? std::max(source->numberOfSectionsInTableView(*this), 0) : 0;
    for (int s = 0; s < count; ++s) {
        sections.push_back(gatherSection(s, *source, delegate.get()));
    }
    sections_ = std::move(sections);
}

TableGeometry::Section TableView::gatherSection(int s, TableViewDataSource& source, TableViewDelegate* delegate)
{
    TableGeometry::Section section;
    section.headerHeight = headerHeight(s, &source, delegate);
    const int rows = std::max(source.numberOfRowsInSection(*this, s), 0);
    for (int r = 0; r < rows; ++r) {
        // A delegate answer of nullopt falls back to rowHeight_.
        const auto asked = delegate ? delegate->heightForRowAtIndexPath(*this, {s, r}) : std::nullopt;
        section.rowHeights.push_back(asked.value_or(rowHeight_));
    }
    section.footerHeight = footerHeight(s, &source, delegate);
    return section;
}

void TableView::reloadSections(const std::vector<int>& sections)
{
    auto source = dataSource();
    const int count = source ? std::max(source->numberOfSectionsInTableView(*this), 0) : 0;
    // A changed section count can't be patched section by section, so the whole table reloads.
    if (count != geometry_.sectionCount()) {
        reloadData();
        return;
    }
    auto keepAlive = sharedSelf();
    auto delegate = tableDelegate();
    // Sections out of range are skipped.
    for (const int section : sections) {
        if (section < 0 || section >= count) {
            continue;
        }
        for (auto it = shown_.begin(); it != shown_.end();) {
            if (it->first.section != section) {
                ++it;
                continue;
            }
            enqueue(it->second);
            // Erasing returns the next entry, so the scan continues safely.
            it = shown_.erase(it);
        }
        std::erase_if(decorations_, [&](const Decoration& d) {
            if (d.section != section) {
                return false;
            }
            enqueueDecoration(d.view);
            return true;
        });
        // A selection inside a reloaded section is cleared.
        if (selected_ && selected_->section == section) {
            selected_.reset();
        }
        // Only this section's heights are replaced; placeEverything then rebuilds positions and
        // tile asks for new cells.
        sections_[static_cast<std::size_t>(section)] = gatherSection(section, *source, delegate.get());
    }
    placeEverything();
}

double TableView::headerHeight(int section, TableViewDataSource* source, TableViewDelegate* delegate)
{
    // A delegate height wins, zero included.
    if (auto asked = delegate ? delegate->heightForHeaderInSection(*this, section) : std::nullopt) {
        return *asked;
    }
    const bool titled = source && source->titleForHeaderInSection(*this, section);
    // Otherwise grouped sections always get sectionHeaderHeight_, plain ones only when titled;
    // else 0.
    return style_ == Style::Grouped || titled ? sectionHeaderHeight_ : 0;
}

double TableView::footerHeight(int section, TableViewDataSource* source, TableViewDelegate* delegate)
{
    if (auto asked = delegate ? delegate->heightForFooterInSection(*this, section) : std::nullopt) {
        return *asked;
    }
    const bool titled = source && source->titleForFooterInSection(*this, section);
    return style_ == Style::Grouped || titled ? sectionFooterHeight_ : 0;
}

void TableView::tile()
{
    // The flag stops re-entry: data source or delegate calls made while tiling may change the
    // offset, and the nested tile call returns at once.
    if (tiling_) {
        return;
    }
    tiling_ = true;
    auto keepAlive = sharedSelf();
    tileRows();
    tileDecorations();
    orderSubviews();
    tiling_ = false;
}

void TableView::tileRows()
{
    const double from = contentOffset().y;
    // The wanted window is the bounds' height below the current offset.
    const auto wanted = geometry_.rowsIn(from, from + bounds().height());
    for (auto it = shown_.begin(); it != shown_.end();) {
        // Rows no longer wanted go back to the pool.
        if (std::find(wanted.begin(), wanted.end(), it->first) != wanted.end()) {
            ++it;
            continue;
        }
        enqueue(it->second);
        it = shown_.erase(it);
    }
    auto source = dataSource();
    for (const auto& path : wanted) {
        if (shown_.contains(path)) {
            continue;
        }
        // With no data source or a null cell, a blank cell still fills the row.
        auto cell = source ? source->cellForRowAtIndexPath(*this, path) : nullptr;
        if (!cell) {
            cell = std::make_shared<TableViewCell>();
        }
        cell->setFrame(spanRect(geometry_.row(path)));
        // Selection is set from selected_, since a reused cell may carry an earlier state.
        cell->setSelected(selected_ == path, false);
        addSubview(cell);
        shown_[path] = cell;
        if (auto d = tableDelegate()) {
            d->willDisplayCell(*this, *cell, path);
        }
    }
}

void TableView::tileDecorations()
{
    const double from = contentOffset().y;
    const double to = from + bounds().height();
    std::erase_if(decorations_, [&](const Decoration& d) {
        // Decorations that stay are framed again each pass, so pinned headers follow the scroll.
        if (decorationShowSpan(d.header, d.section).overlaps(from, to)) {
            d.view->setFrame(decorationRect(d.header, d.section));
            return false;
        }
        enqueueDecoration(d.view);
        return true;
    });
    for (int section = 0; section < geometry_.sectionCount(); ++section) {
        for (const bool header : {true, false}) {
            // One view at most per header or footer of a section.
            const bool shown = header ? headerViewForSection(section) : footerViewForSection(section);
            if (shown || !decorationShowSpan(header, section).overlaps(from, to)) {
                continue;
            }
            // Null when neither a delegate view nor a title exists, so nothing is added.
            if (auto view = makeDecoration(header, section)) {
                view->setFrame(decorationRect(header, section));
                addSubview(view);
                decorations_.push_back({header, section, std::move(view)});
            }
        }
    }
}

ViewPtr TableView::makeDecoration(bool header, int section)
{
    if (auto d = tableDelegate()) {
        // A delegate view wins over a data source title.
        if (auto view = header ? d->viewForHeaderInSection(*this, section) : d->viewForFooterInSection(*this, section)) {
            return view;
        }
    }
    auto source = dataSource();
    if (!source) {
        return nullptr;
    }
    const auto title =
        header ? source->titleForHeaderInSection(*this, section) : source->titleForFooterInSection(*this, section);
    if (!title) {
        return nullptr;
    }
    // Title-only views come from the pool under the empty identifier, or are made fresh.
    auto view = dequeueReusableHeaderFooterView("");
    if (!view) {
        view = std::make_shared<TableViewHeaderFooterView>();
    }
    view->textLabel().setText(*title);
    return view;
}

void TableView::placeFixedViews()
{
    const double width = bounds().width();
    if (tableHeader_) {
        // The table header sits at the very top, as wide as the table.
        tableHeader_->setFrame({0, 0, width, tableHeader_->frame().height()});
    }
    if (tableFooter_) {
        tableFooter_->setFrame(spanRect(geometry_.tableFooter()));
    }
}

void TableView::enqueue(const TableViewCellPtr& cell)
{
    // A cell leaving with its delete button showing has it hidden and the confirmation cleared, so
    // no reused cell shows it.
    if (cell->deleteConfirmationButton()) {
        cell->hideDeleteConfirmation();
        confirming_.reset();
    }
    cell->removeFromSuperview();
    cells_.put(cell->reuseIdentifier(), cell);
}

void TableView::enqueueDecoration(const ViewPtr& view)
{
    view->removeFromSuperview();
    // Only TableViewHeaderFooterView instances are pooled; other delegate views are removed and
    // dropped.
    if (auto reusable = std::dynamic_pointer_cast<TableViewHeaderFooterView>(view)) {
        headerFooters_.put(reusable->reuseIdentifier(), reusable);
    }
}

void TableView::dropEverythingShown()
{
    for (const auto& entry : shown_) {
        enqueue(entry.second);
    }
    shown_.clear();
    for (const auto& d : decorations_) {
        enqueueDecoration(d.view);
    }
    decorations_.clear();
}

void TableView::orderSubviews()
{
    // Layout order, top to bottom, in front of nothing else the table holds.
    std::vector<ViewPtr> ordered;
    if (tableHeader_) {
        ordered.push_back(tableHeader_);
    }
    for (int section = 0; section < geometry_.sectionCount(); ++section) {
        if (auto* header = headerViewForSection(section)) {
            ordered.push_back(header->sharedSelf());
        }
        for (const auto& [path, cell] : shown_) {
            if (path.section == section) {
                ordered.push_back(cell);
            }
        }
        if (auto* footer = footerViewForSection(section)) {
            ordered.push_back(footer->sharedSelf());
        }
    }
    if (tableFooter_) {
        ordered.push_back(tableFooter_);
    }
    // Each listed view goes to index i, so they fill the first slots in layout order.
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        insertSubview(ordered[i], i);
    }
}

Rect TableView::spanRect(TableGeometry::Span span) const { return {0, span.top, bounds().width(), span.height}; }

void TableView::setCellSelected(IndexPath path, bool selected)
{
    // A row off screen has no cell and is skipped.
    if (auto* cell = cellForRowAtIndexPath(path)) {
        cell->setSelected(selected, false);
    }
}

} // namespace ui
