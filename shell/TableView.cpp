/*
 * Lays a table out eagerly: reloadData asks the data source for every section and row, builds
 * every cell at once and stacks them top to bottom using the delegate's heights. Each cell keeps a
 * raw back pointer to the table and its index path, and a tap uses these to send the selection to
 * the delegate. clearCells drops those links before each rebuild. The first layoutSubviews
 * triggers the load; later passes only stretch the cells to the table's width.
 */
#include "shell/TableView.h"

namespace shellkit {

// Cells start at 320 by 44, and the table gives them their real frame when it places them. The
// image view is added first, so the label draws above it.
TableViewCell::TableViewCell(std::string reuseIdentifier)
    : ui::View(ui::Rect(0, 0, 320, 44)), reuseIdentifier_(std::move(reuseIdentifier)),
      textLabel_(std::make_shared<ui::Label>()), imageView_(std::make_shared<ui::ImageView>())
{
    setBackgroundColor(ui::Color::white());
    addSubview(imageView_);
    addSubview(textLabel_);
}

void TableViewCell::setBackgroundView(ui::ViewPtr view)
{
    // Only one background view is kept. The old one leaves the hierarchy before the new one goes
    // in at index 0, below the image and the label.
    if (backgroundView_) {
        backgroundView_->removeFromSuperview();
    }
    backgroundView_ = std::move(view);
    if (backgroundView_) {
        insertSubview(backgroundView_, 0);
    }
}

bool TableViewCell::handleTap(ui::Point)
{
    // A cell not placed by reloadData, or one unlinked by clearCells, has no table and lets the
    // tap pass on.
    if (!table_) {
        return false;
    }
    table_->selectRow(indexPath_);
    return true;
}

void TableViewCell::layoutSubviews()
{
    const ui::Rect b = bounds();
    // The left inset is 15. With a 40 by 40 image in a 44-high cell, the image sits at (15, 2),
    // and the label starts at x 70 and ends 15 points before the right edge.
    double x = 15;
    if (const auto image = imageView_->image()) {
        imageView_->setFrame({x, (b.height() - image->size().height) / 2, image->size().width, image->size().height});
        x = imageView_->frame().maxX() + 15;
    } else {
        // Without an image, the image view collapses to an empty rect, so the label starts at 15.
        imageView_->setFrame({});
    }
    textLabel_->setFrame({x, 0, std::max(0.0, b.width() - x - 15), b.height()});
    if (backgroundView_) {
        backgroundView_->setFrame(b);
    }
}

int TableViewDataSource::numberOfSectionsInTableView(TableView&) { return 1; }

double TableViewDelegate::heightForRowAtIndexPath(TableView&, IndexPath) { return 44; }
// Grouped tables get 10 points above and 10 below each section by default.
double TableViewDelegate::heightForHeaderInSection(TableView& table, int)
{
    return table.style() == TableView::Style::Grouped ? 10 : 0;
}
double TableViewDelegate::heightForFooterInSection(TableView& table, int)
{
    return table.style() == TableView::Style::Grouped ? 10 : 0;
}
void TableViewDelegate::willDisplayCell(TableView&, TableViewCell&, IndexPath) {}
void TableViewDelegate::didSelectRowAtIndexPath(TableView&, IndexPath) {}

TableView::TableView(ui::Rect frame, Style style) : ui::View(frame), style_(style) {}

int TableView::numberOfRowsInSection(int section) const
{
    // Sections out of range, which includes every section before the first reload, count as 0
    // rows.
    if (section < 0 || section >= numberOfSections()) {
        return 0;
    }
    return rowCounts_[static_cast<std::size_t>(section)];
}

void TableView::clearCells()
{
    for (auto& cell : cells_) {
        // The link is cleared first, so a cell still held elsewhere can no longer select rows
        // through this table.
        cell->table_ = nullptr;
        cell->removeFromSuperview();
    }
    cells_.clear();
    rowCounts_.clear();
}

void TableView::reloadData()
{
    // This is set before the data source check, so a table with no source still counts as loaded
    // and layoutSubviews does not reload it on every pass.
    loaded_ = true;
    clearCells();
    const auto source = dataSource();
    if (!source) {
        return;
    }
    const auto del = delegate();
    // Without a delegate, a default one supplies the base heights (44 per row, and 10 or 0 per
    // section edge) and hooks that do nothing.
    TableViewDelegate fallback;
    TableViewDelegate& looks = del ? *del : fallback;
    const int sections = source->numberOfSectionsInTableView(*this);
    double y = 0;
    for (int section = 0; section < sections; ++section) {
        const int rows = source->numberOfRowsInSection(*this, section);
        // Counts are recorded as the data source gives them, even when some cells come back null,
        // so numberOfRowsInSection can exceed the number of cells shown.
        rowCounts_.push_back(rows);
        y += looks.heightForHeaderInSection(*this, section);
        // Example: a Grouped table with 2 sections of 3 rows at 44 puts the rows of section 0 at
        // 10, 54 and 98, and those of section 1 at 162, 206 and 250, with content ending at 304.
        for (int row = 0; row < rows; ++row) {
            const IndexPath path{section, row};
            auto cell = source->cellForRowAtIndexPath(*this, path);
            if (!cell) {
                // A null cell is skipped and takes no vertical space.
                continue;
            }
            const double height = looks.heightForRowAtIndexPath(*this, path);
            // Each cell takes the table's width at this moment; layoutSubviews refits the width
            // later.
            cell->setFrame({0, y, bounds().width(), height});
            cell->table_ = this;
            cell->indexPath_ = path;
            // willDisplayCell sees the cell already framed and linked, but before it joins the
            // table as a subview.
            looks.willDisplayCell(*this, *cell, path);
            addSubview(cell);
            cells_.push_back(std::move(cell));
            y += height;
        }
        y += looks.heightForFooterInSection(*this, section);
    }
    contentHeight_ = y;
    if (footerView_) {
        // The footer goes right after the last section's footer space and keeps its own height.
        footerView_->setFrame({0, y, bounds().width(), footerView_->frame().height()});
    }
}

TableViewCell* TableView::cellForRowAtIndexPath(IndexPath path) const
{
    // This is a linear search over the built cells, so a row whose cell was null finds nothing.
    for (const auto& cell : cells_) {
        if (cell->indexPath_ == path) {
            return cell.get();
        }
    }
    return nullptr;
}

std::vector<TableViewCell*> TableView::visibleCells() const
{
    std::vector<TableViewCell*> shown;
    // Every built cell is returned, whatever the table's bounds.
    for (const auto& cell : cells_) {
        shown.push_back(cell.get());
    }
    return shown;
}

std::shared_ptr<TableViewCell> TableView::dequeueReusableCell(const std::string& identifier) const
{
    return std::make_shared<TableViewCell>(identifier);
}

void TableView::deselectRowAtIndexPath(IndexPath, bool) {}

void TableView::selectRow(IndexPath path)
{
    // Keep the table alive: the choice may close the view that holds it.
    const auto self = sharedSelf();
    if (const auto del = delegate()) {
        del->didSelectRowAtIndexPath(*this, path);
    }
}

void TableView::setTableFooterView(ui::ViewPtr view)
{
    if (footerView_) {
        // As with the cell background, the old footer leaves the view tree before the new one is
        // added.
        footerView_->removeFromSuperview();
    }
    footerView_ = std::move(view);
    if (footerView_) {
        addSubview(footerView_);
    }
}

void TableView::layoutSubviews()
{
    // Only the first layout loads the rows. After that, new data needs an explicit reloadData.
    if (!loaded_) {
        reloadData();
    }
    for (auto& cell : cells_) {
        ui::Rect frame = cell->frame();
        frame.size.width = bounds().width();
        cell->setFrame(frame);
    }
}

} // namespace shellkit
