#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutOwner.h"
#include "platform/ui/View.h"

#include <memory>
#include <string>

namespace ui {

// One row of a table. The default cell shows a text, a detail text and an
// image in its content view, and an accessory at its right edge; cells
// made from layouts add their own views to the content view. A cell taken
// back for reuse keeps what it showed until the data source sets it again.
class TableViewCell : public View {
public:
    enum class Style { Default, Value1, Value2, Subtitle };
    enum class Accessory { None, DisclosureIndicator, DetailDisclosureButton, Checkmark };
    enum class SelectionStyle { None, Blue, Gray, Default };
    enum class EditingStyle { None, Delete, Insert };

    explicit TableViewCell(Style style = Style::Default, std::string reuseIdentifier = {});
    [[nodiscard]] std::string className() const override { return "TableViewCell"; }

    [[nodiscard]] const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    [[nodiscard]] Style style() const { return style_; }
    [[nodiscard]] View& contentView() const { return *content_; }
    // Made on first use and added to the content view.
    [[nodiscard]] Label& textLabel();
    [[nodiscard]] Label& detailTextLabel();
    [[nodiscard]] ImageView& imageView();

    [[nodiscard]] Accessory accessoryType() const { return accessory_; }
    void setAccessoryType(Accessory accessory) { accessory_ = accessory; }
    // A view shown instead of the accessory type.
    [[nodiscard]] ViewPtr accessoryView() const { return accessoryView_; }
    void setAccessoryView(ViewPtr view);
    [[nodiscard]] SelectionStyle selectionStyle() const { return selectionStyle_; }
    void setSelectionStyle(SelectionStyle style) { selectionStyle_ = style; }
    [[nodiscard]] EdgeInsets separatorInset() const { return separatorInset_; }
    void setSeparatorInset(EdgeInsets inset) { separatorInset_ = inset; }
    [[nodiscard]] EdgeInsets layoutMargins() const { return layoutMargins_; }
    void setLayoutMargins(EdgeInsets margins) { layoutMargins_ = margins; }

    [[nodiscard]] bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected, bool animated);
    [[nodiscard]] bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted) { highlighted_ = highlighted; }

    // The delete confirmation a swipe on the row shows at its right edge
    // (the content slides left to make room); the table gives the button
    // its action. Null when none shows.
    [[nodiscard]] Button* deleteConfirmationButton() const { return deleteButton_.get(); }
    Button& showDeleteConfirmation(const std::string& title);
    void hideDeleteConfirmation();

    // Puts the views of the layout of that name into the content view,
    // bound to the owner (the cell itself, for cells of the app); the cell
    // takes the layout's size. False when there is no such layout.
    bool loadContentLayout(const std::string& name, LayoutOwner& owner);

    // Called when the table takes the cell back for another row; what it
    // shows stays as it was.
    virtual void prepareForReuse() {}

    void layoutSubviews() override;
    // A tap on the cell selects its row when its table allows selection.
    [[nodiscard]] bool handlesTaps() const override;
    [[nodiscard]] std::string stateWords() const override;

private:
    // A cell its table's registered maker made goes back to that pool.
    friend class TableView;

    [[nodiscard]] Label& label(std::shared_ptr<Label>& slot);

    Style style_;
    std::string reuseIdentifier_;
    std::shared_ptr<View> content_;
    std::shared_ptr<Label> text_;
    std::shared_ptr<Label> detail_;
    std::shared_ptr<ImageView> image_;
    ViewPtr accessoryView_;
    std::shared_ptr<Button> deleteButton_;
    Accessory accessory_ = Accessory::None;
    SelectionStyle selectionStyle_ = SelectionStyle::Default;
    EdgeInsets separatorInset_{0, 15, 0, 0};
    EdgeInsets layoutMargins_{8, 8, 8, 8};
    bool selected_ = false;
    bool highlighted_ = false;
};

using TableViewCellPtr = std::shared_ptr<TableViewCell>;

} // namespace ui
