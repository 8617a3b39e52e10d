#pragma once

#include "platform/ui/IndexPath.h"
#include "platform/ui/ReusePool.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableGeometry.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/TableViewHeaderFooterView.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {

// A list of rows in sections, plain or grouped. In a plain table the
// header of the section at the top stays pinned to the top while its rows
// scroll under it, until the end of its rows pushes it up. At reloadData the table asks
// its data source for the counts and its delegate for the heights of every
// row; cells, header and footer views it asks for only for what shows in
// its bounds, then again as scrolling brings more into view. Cells leaving
// view go to a pool per reuse identifier and come back, unchanged, from
// dequeueReusableCell. The table owns its cells, pooled or shown; the data
// source and the delegate are held weakly.
class TableView : public ScrollView {
public:
    enum class Style { Plain, Grouped };
    enum class SeparatorStyle { None, SingleLine };
    enum class ScrollPosition { None, Top, Middle, Bottom };
    using CellFactory = std::function<TableViewCellPtr()>;
    using HeaderFooterFactory = std::function<TableViewHeaderFooterViewPtr()>;

    explicit TableView(Rect frame = {}, Style style = Style::Plain);
    [[nodiscard]] std::string className() const override { return "TableView"; }

    [[nodiscard]] Style style() const { return style_; }
    void setDataSource(std::weak_ptr<TableViewDataSource> dataSource) { dataSource_ = std::move(dataSource); }
    [[nodiscard]] std::shared_ptr<TableViewDataSource> dataSource() const { return dataSource_.lock(); }
    // Also the scroll view delegate.
    void setDelegate(std::weak_ptr<TableViewDelegate> delegate);
    [[nodiscard]] std::shared_ptr<TableViewDelegate> tableDelegate() const { return delegate_.lock(); }

    // Heights used where the delegate does not answer.
    [[nodiscard]] double rowHeight() const { return rowHeight_; }
    void setRowHeight(double height) { rowHeight_ = height; }
    [[nodiscard]] double sectionHeaderHeight() const { return sectionHeaderHeight_; }
    void setSectionHeaderHeight(double height) { sectionHeaderHeight_ = height; }
    [[nodiscard]] double sectionFooterHeight() const { return sectionFooterHeight_; }
    void setSectionFooterHeight(double height) { sectionFooterHeight_ = height; }

    // Views above the first and below the last section; their heights are
    // their frames'.
    [[nodiscard]] ViewPtr tableHeaderView() const { return tableHeader_; }
    void setTableHeaderView(ViewPtr view);
    [[nodiscard]] ViewPtr tableFooterView() const { return tableFooter_; }
    void setTableFooterView(ViewPtr view);

    [[nodiscard]] SeparatorStyle separatorStyle() const { return separatorStyle_; }
    void setSeparatorStyle(SeparatorStyle style) { separatorStyle_ = style; }
    [[nodiscard]] Color separatorColor() const { return separatorColor_; }
    void setSeparatorColor(Color color) { separatorColor_ = color; }
    [[nodiscard]] EdgeInsets separatorInset() const { return separatorInset_; }
    void setSeparatorInset(EdgeInsets inset) { separatorInset_ = inset; }
    [[nodiscard]] EdgeInsets layoutMargins() const { return layoutMargins_; }
    void setLayoutMargins(EdgeInsets margins) { layoutMargins_ = margins; }
    [[nodiscard]] bool allowsSelection() const { return allowsSelection_; }
    void setAllowsSelection(bool allows) { allowsSelection_ = allows; }

    // Reuse.
    // Dequeuing the identifier makes a view with the factory when none is
    // put aside; one made without a reuse identifier takes `identifier`.
    void registerCell(const std::string& identifier, CellFactory factory);
    void registerHeaderFooterView(const std::string& identifier, HeaderFooterFactory factory);
    // A pooled cell, else one from the registered factory, else null.
    [[nodiscard]] TableViewCellPtr dequeueReusableCellWithIdentifier(const std::string& identifier);
    // As above, but a default cell when nothing is registered: never null.
    [[nodiscard]] TableViewCellPtr dequeueReusableCell(const std::string& identifier, IndexPath indexPath);
    [[nodiscard]] TableViewHeaderFooterViewPtr dequeueReusableHeaderFooterView(const std::string& identifier);

    // Data.
    void reloadData();
    // Asks again for the cells of those rows that show (heights stay).
    void reloadRowsAtIndexPaths(const std::vector<IndexPath>& paths);
    // Asks again for everything of those sections: their row counts,
    // heights, headers, footers and the cells that show; a selected row in
    // them is deselected. The other sections stay as they were. When the
    // data source now has another number of sections, the whole table
    // reloads.
    void reloadSections(const std::vector<int>& sections);
    [[nodiscard]] int numberOfSections() const { return geometry_.sectionCount(); }
    [[nodiscard]] int numberOfRowsInSection(int section) const { return geometry_.rowCount(section); }

    // What shows.
    [[nodiscard]] TableViewCell* cellForRowAtIndexPath(IndexPath path) const;
    [[nodiscard]] std::optional<IndexPath> indexPathForCell(const TableViewCell& cell) const;
    [[nodiscard]] std::vector<IndexPath> indexPathsForVisibleRows() const;
    [[nodiscard]] std::vector<TableViewCell*> visibleCells() const;
    [[nodiscard]] View* headerViewForSection(int section) const;
    [[nodiscard]] View* footerViewForSection(int section) const;
    [[nodiscard]] Rect rectForRowAtIndexPath(IndexPath path) const;
    [[nodiscard]] std::optional<IndexPath> indexPathForRowAtPoint(Point point) const;
    void scrollToRowAtIndexPath(IndexPath path, ScrollPosition position, bool animated);

    // Selection. From code the delegate hears nothing; a tap on a row
    // deselects the previous one and selects it, telling the delegate.
    [[nodiscard]] std::optional<IndexPath> indexPathForSelectedRow() const { return selected_; }
    void selectRowAtIndexPath(IndexPath path, bool animated, ScrollPosition position);
    void deselectRowAtIndexPath(IndexPath path, bool animated);
    // A tap on a row selects it; while a delete confirmation shows, a tap
    // anywhere else on the table only takes the confirmation away.
    bool handleTap(Point point) override;

    // Swipe to delete: the finger swipes a shown row to the left. When the
    // data source lets the row be edited and the delegate's editing style
    // is Delete, the row shows its confirmation button (the delegate's
    // title, else "删除") and the answer is true. A tap on the button
    // takes it away and commits the deletion to the data source; a tap
    // elsewhere on the table, another swipe, a reload or the row leaving
    // view takes it away.
    bool swipeToDeleteRow(IndexPath path);
    [[nodiscard]] std::optional<IndexPath> rowShowingDeleteConfirmation() const { return confirming_; }
    void hideDeleteConfirmation();

    void layoutSubviews() override;
    // Pinned section headers lie over the rows: they take the touch first.
    [[nodiscard]] View* hitTest(Point point) override;

protected:
    void contentOffsetDidChange() override;

private:
    // A section header or footer that shows.
    struct Decoration {
        bool header;
        int section;
        ViewPtr view;
    };

    void gatherGeometry();
    [[nodiscard]] TableGeometry::Section gatherSection(int section, TableViewDataSource& source,
                                                       TableViewDelegate* delegate);
    // Where a shown header or footer lies now (a plain table's header pinned).
    [[nodiscard]] Rect decorationRect(bool header, int section) const;
    // The span over which a header or footer is in view.
    [[nodiscard]] TableGeometry::Span decorationShowSpan(bool header, int section) const;
    [[nodiscard]] double headerHeight(int section, TableViewDataSource* source, TableViewDelegate* delegate);
    [[nodiscard]] double footerHeight(int section, TableViewDataSource* source, TableViewDelegate* delegate);
    // Makes the rows, headers and footers in the bounds show, and takes the
    // others away.
    void tile();
    void tileRows();
    void tileDecorations();
    [[nodiscard]] ViewPtr makeDecoration(bool header, int section);
    // Lays out the gathered heights, the fixed views and what shows, then tiles.
    void placeEverything();
    void placeFixedViews();
    void enqueue(const TableViewCellPtr& cell);
    void enqueueDecoration(const ViewPtr& view);
    void dropEverythingShown();
    void orderSubviews();
    [[nodiscard]] Rect spanRect(TableGeometry::Span span) const;
    void setCellSelected(IndexPath path, bool selected);
    void commitDeletion(IndexPath path);

    Style style_;
    std::weak_ptr<TableViewDataSource> dataSource_;
    std::weak_ptr<TableViewDelegate> delegate_;
    double rowHeight_ = 44;
    double sectionHeaderHeight_ = 22;
    double sectionFooterHeight_ = 22;
    ViewPtr tableHeader_;
    ViewPtr tableFooter_;
    SeparatorStyle separatorStyle_ = SeparatorStyle::SingleLine;
    Color separatorColor_ = Color::lightGray();
    EdgeInsets separatorInset_{0, 15, 0, 0};
    EdgeInsets layoutMargins_{8, 8, 8, 8};
    bool allowsSelection_ = true;

    ReusePool cells_;
    ReusePool headerFooters_;

    std::vector<TableGeometry::Section> sections_;
    TableGeometry geometry_;
    std::map<IndexPath, TableViewCellPtr> shown_;
    std::vector<Decoration> decorations_;
    std::optional<IndexPath> selected_;
    std::optional<IndexPath> confirming_;
    bool tiling_ = false;
};

using TableViewPtr = std::shared_ptr<TableView>;

} // namespace ui
