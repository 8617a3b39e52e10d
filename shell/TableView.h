/*
 * Declares a minimal table: a view that stacks cells by section, a cell that passes taps to its
 * table, and two weakly held protocols that supply the rows and the looks. The table locks the
 * data source and delegate on each use, so whoever sets them must keep them alive. The table owns
 * its cells through shared pointers. Each cell keeps a raw back pointer and its index path, which
 * TableView sets as a friend. IndexPath compares by section and row.
 */
#pragma once

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <memory>
#include <string>
#include <vector>

// The smallest table the shell's screens need until the UI kit has its own:
// sections of rows laid out top to bottom, cells made by the data source,
// a tap on a cell selects its row.
namespace shellkit {

// Addresses a row; both fields default to 0, which is the first row of the first section.
struct IndexPath {
    int section = 0;
    int row = 0;
    friend bool operator==(const IndexPath&, const IndexPath&) = default;
};

class TableView;

class TableViewCell : public ui::View {
public:
    explicit TableViewCell(std::string reuseIdentifier);
    [[nodiscard]] std::string className() const override { return "TableViewCell"; }

    [[nodiscard]] const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    [[nodiscard]] ui::Label& textLabel() { return *textLabel_; }
    [[nodiscard]] ui::ImageView& imageView() { return *imageView_; }
    [[nodiscard]] ui::EdgeInsets separatorInset() const { return separatorInset_; }
    void setSeparatorInset(ui::EdgeInsets insets) { separatorInset_ = insets; }
    [[nodiscard]] ui::EdgeInsets layoutMargins() const { return layoutMargins_; }
    void setLayoutMargins(ui::EdgeInsets margins) { layoutMargins_ = margins; }
    void setBackgroundView(ui::ViewPtr view);
    [[nodiscard]] const ui::ViewPtr& backgroundView() const { return backgroundView_; }

    // Taps reach the cell only while user interaction is enabled, and handlesTaps always claims
    // them.
    [[nodiscard]] bool takesTouches() const override { return isUserInteractionEnabled(); }
    bool handleTap(ui::Point point) override;
    [[nodiscard]] bool handlesTaps() const override { return true; }
    void layoutSubviews() override;

private:
    friend class TableView;
    // Stored exactly as passed to dequeueReusableCell.
    std::string reuseIdentifier_;
    std::shared_ptr<ui::Label> textLabel_;
    std::shared_ptr<ui::ImageView> imageView_;
    ui::ViewPtr backgroundView_;
    // The separator inset and layout margins are only stored. The cell's own layout uses fixed
    // 15-point insets.
    ui::EdgeInsets separatorInset_{0, 15, 0, 0};
    ui::EdgeInsets layoutMargins_{0, 8, 0, 8};
    // Not owning: the table owns the cell, not the reverse, so the two do not keep each other
    // alive. Set by reloadData and cleared by clearCells.
    TableView* table_ = nullptr;
    // The row this cell shows; it has meaning only while table_ is set.
    IndexPath indexPath_;
};

// What the table asks for its rows (held weakly).
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    // Defaults to 1 section; implementers must supply the two methods below.
    [[nodiscard]] virtual int numberOfSectionsInTableView(TableView& table);
    [[nodiscard]] virtual int numberOfRowsInSection(TableView& table, int section) = 0;
    // May return null, which leaves that row out of the layout.
    [[nodiscard]] virtual std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& table, IndexPath path) = 0;
};

// What the table tells and asks about looks and choices (held weakly).
class TableViewDelegate {
public:
    virtual ~TableViewDelegate() = default;
    // Defaults: rows are 44 high; section headers and footers are 10 for Grouped and 0 for Plain;
    // the display and selection hooks do nothing.
    [[nodiscard]] virtual double heightForRowAtIndexPath(TableView& table, IndexPath path);
    [[nodiscard]] virtual double heightForHeaderInSection(TableView& table, int section);
    [[nodiscard]] virtual double heightForFooterInSection(TableView& table, int section);
    virtual void willDisplayCell(TableView& table, TableViewCell& cell, IndexPath path);
    virtual void didSelectRowAtIndexPath(TableView& table, IndexPath path);
};

class TableView : public ui::View {
public:
    enum class Style { Plain, Grouped };

    TableView(ui::Rect frame, Style style);
    [[nodiscard]] std::string className() const override { return "TableView"; }

    [[nodiscard]] Style style() const { return style_; }
    // Held weakly: if its owner lets go, reloadData finds no source and the table stays empty.
    void setDataSource(std::weak_ptr<TableViewDataSource> source) { source_ = std::move(source); }
    void setDelegate(std::weak_ptr<TableViewDelegate> delegate) { delegate_ = std::move(delegate); }
    [[nodiscard]] std::shared_ptr<TableViewDataSource> dataSource() const { return source_.lock(); }
    [[nodiscard]] std::shared_ptr<TableViewDelegate> delegate() const { return delegate_.lock(); }

    // Asks the data source again and lays the rows out.
    void reloadData();
    // Counts the sections seen by the last reload, not what the data source would answer now.
    [[nodiscard]] int numberOfSections() const { return static_cast<int>(rowCounts_.size()); }
    [[nodiscard]] int numberOfRowsInSection(int section) const;
    // The cell showing the row, or null.
    [[nodiscard]] TableViewCell* cellForRowAtIndexPath(IndexPath path) const;
    [[nodiscard]] std::vector<TableViewCell*> visibleCells() const;
    // A new cell each time: rows are few here.
    [[nodiscard]] std::shared_ptr<TableViewCell> dequeueReusableCell(const std::string& identifier) const;
    void deselectRowAtIndexPath(IndexPath path, bool animated);
    void selectRow(IndexPath path);

    [[nodiscard]] ui::EdgeInsets separatorInset() const { return separatorInset_; }
    void setSeparatorInset(ui::EdgeInsets insets) { separatorInset_ = insets; }
    [[nodiscard]] ui::EdgeInsets layoutMargins() const { return layoutMargins_; }
    void setLayoutMargins(ui::EdgeInsets margins) { layoutMargins_ = margins; }
    [[nodiscard]] const ui::ViewPtr& tableFooterView() const { return footerView_; }
    void setTableFooterView(ui::ViewPtr view);
    [[nodiscard]] double contentHeight() const { return contentHeight_; }

    // These flags are stored for callers; the table's own methods do not read them.
    bool bounces = true;
    bool alwaysBounceHorizontal = false;
    bool alwaysBounceVertical = false;
    bool showsVerticalScrollIndicator = true;
    bool showsHorizontalScrollIndicator = true;
    bool scrollEnabled = true;

    void layoutSubviews() override;

private:
    void clearCells();

    Style style_;
    std::weak_ptr<TableViewDataSource> source_;
    std::weak_ptr<TableViewDelegate> delegate_;
    // One count per section from the last reloadData, cleared together with the cells.
    std::vector<int> rowCounts_;
    // Raw pointers from cellForRowAtIndexPath and visibleCells point into this list and keep their
    // cell alive only until the next reload.
    std::vector<std::shared_ptr<TableViewCell>> cells_;
    ui::ViewPtr footerView_;
    ui::EdgeInsets separatorInset_{0, 15, 0, 0};
    ui::EdgeInsets layoutMargins_{0, 8, 0, 8};
    // The sum of every header, row and footer height from the last reload; the footer view is
    // placed at this y.
    double contentHeight_ = 0;
    // Becomes true on the first reloadData and never goes back.
    bool loaded_ = false;
};

} // namespace shellkit
