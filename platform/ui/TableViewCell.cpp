/*
 * Builds one table row: the text, detail and image views are made on first use inside a content
 * view, and layoutSubviews places everything from the cell's bounds. The delete confirmation is a
 * red button added to the cell itself rather than to the content view, and while it shows the
 * content view slides left by the button's width. handlesTaps walks up the superviews to the
 * nearest TableView and asks whether that table allows selection.
 */
#include "platform/ui/TableViewCell.h"

#include "platform/ui/Layout.h"
#include "platform/ui/SubviewSlot.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextMeasure.h"

#include <cmath>

namespace ui {

namespace {

// Left inset of the image and text, gap after the image, right inset of an accessory view, and
// padding on each side of the delete title.
constexpr double kMargin = 15;
// Width kept clear at the right of the content view whenever an accessory type or accessory view
// is set.
constexpr double kAccessoryWidth = 33;

} // namespace

TableViewCell::TableViewCell(Style style, std::string reuseIdentifier)
    : View(Rect{0, 0, 320, 44}), style_(style), reuseIdentifier_(std::move(reuseIdentifier)),
      content_(std::make_shared<View>(Rect{0, 0, 320, 44}))
{
    setBackgroundColor(Color::white());
    content_->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
    addSubview(content_);
}

// Shared maker for the text and detail labels; setNeedsLayout makes sure a new label gets its
// frame on the next layout pass.
Label& TableViewCell::label(std::shared_ptr<Label>& slot)
{
    if (!slot) {
        slot = std::make_shared<Label>();
        content_->addSubview(slot);
        setNeedsLayout();
    }
    return *slot;
}

Label& TableViewCell::textLabel() { return label(text_); }

Label& TableViewCell::detailTextLabel()
{
    Label& detail = label(detail_);
    // Set again on every call for Value1, so an alignment the caller chose earlier is overwritten
    // here.
    if (style_ == Style::Value1) {
        detail.setTextAlignment(TextAlignment::Right);
    }
    return detail;
}

ImageView& TableViewCell::imageView()
{
    if (!image_) {
        image_ = std::make_shared<ImageView>();
        content_->addSubview(image_);
        setNeedsLayout();
    }
    return *image_;
}

void TableViewCell::setAccessoryView(ViewPtr view)
{
    replaceSubview(*this, accessoryView_, std::move(view));
    setNeedsLayout();
}

// Layout::load answering null leaves the cell unchanged.
bool TableViewCell::loadContentLayout(const std::string& name, LayoutOwner& owner)
{
    auto root = Layout::load(name, owner);
    if (!root) {
        return false;
    }
    const Size size = root->frame().size;
    // The cell keeps its origin but takes the layout's size; the root is then pinned at the
    // content's origin and flexible so later resizes carry it along.
    setFrame({frame().origin, size});
    root->setFrame({{0, 0}, size});
    root->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
    content_->addSubview(root);
    return true;
}

// The animated flag is ignored; only the stored flag changes, which stateWords reports.
void TableViewCell::setSelected(bool selected, bool) { selected_ = selected; }

Button& TableViewCell::showDeleteConfirmation(const std::string& title)
{
    // Removing any existing button first keeps repeated calls from stacking two buttons.
    hideDeleteConfirmation();
    deleteButton_ = std::make_shared<Button>(Button::Type::Custom);
    deleteButton_->setTitle(title, ControlState::Normal);
    deleteButton_->setTitleColor(Color::white(), ControlState::Normal);
    deleteButton_->setBackgroundColor(Color::rgb(255, 59, 48));
    // Title width rounded up plus 15 on each side: a title measuring 27.4 gives 28 + 30 = 58.
    const double width = std::ceil(textmeasure::width(title, deleteButton_->titleFont())) + 2 * kMargin;
    deleteButton_->setFrame({0, 0, width, bounds().height()});
    addSubview(deleteButton_);
    // Laid out at once so the content slides left as soon as the button shows.
    layoutSubviews();
    return *deleteButton_;
}

void TableViewCell::hideDeleteConfirmation()
{
    if (!deleteButton_) {
        return;
    }
    deleteButton_->removeFromSuperview();
    deleteButton_.reset();
    // Laying out again with no button puts the content view back at x 0.
    layoutSubviews();
}

void TableViewCell::layoutSubviews()
{
    const Rect b = bounds();
    const bool accessory = accessory_ != Accessory::None || accessoryView_;
    const double slid = deleteButton_ ? deleteButton_->frame().width() : 0;
    // Example: bounds 320×44 with an accessory and a 58-wide button give content {-58, 0, 287, 44}
    // and button {262, 0, 58, 44}.
    content_->setFrame({-slid, 0, b.width() - (accessory ? kAccessoryWidth : 0), b.height()});
    if (deleteButton_) {
        deleteButton_->setFrame({b.width() - slid, 0, slid, b.height()});
    }
    if (accessoryView_) {
        const Size size = accessoryView_->frame().size;
        // The accessory view keeps its own size, centred vertically and 15 from the cell's right
        // edge.
        accessoryView_->setFrame({b.width() - kMargin - size.width, (b.height() - size.height) / 2, size.width,
                                  size.height});
    }
    double x = kMargin;
    // An image view with no image takes no space; otherwise x moves past it, e.g. a 29-wide image
    // gives x = 15 + 29 + 15 = 59.
    if (image_ && image_->image()) {
        const Size size = image_->image()->size();
        image_->setFrame({x, (b.height() - size.height) / 2, size.width, size.height});
        x += size.width + kMargin;
    }
    // Measured from the content view, so accessory room is excluded: content 287 wide and x 59
    // leave 287 − 59 − 15 = 213.
    const double width = content_->bounds().width() - x - kMargin;
    // Only Subtitle with a detail label stacks; at height 44 text gets {x, 4, w, 18} and detail
    // {x, 22, w, 18}. Other styles give both labels the same full-height frame.
    const bool stacked = style_ == Style::Subtitle && detail_;
    if (text_) {
        text_->setFrame(stacked ? Rect{x, 4, width, b.height() / 2 - 4} : Rect{x, 0, width, b.height()});
    }
    if (detail_) {
        detail_->setFrame(stacked ? Rect{x, b.height() / 2, width, b.height() / 2 - 4} : Rect{x, 0, width, b.height()});
    }
}

// Space-joined words: "selected", then "checkmark" or ">" for a disclosure indicator; other
// accessories add nothing, and an unselected plain cell gives an empty string.
std::string TableViewCell::stateWords() const
{
    std::string words = selected_ ? "selected" : "";
    if (accessory_ == Accessory::Checkmark) {
        words += words.empty() ? "checkmark" : " checkmark";
    }
    if (accessory_ == Accessory::DisclosureIndicator) {
        words += words.empty() ? ">" : " >";
    }
    return words;
}

bool TableViewCell::handlesTaps() const
{
    // Only the nearest TableView ancestor decides; a cell outside any table falls back to View's
    // answer.
    for (const View* up = superview(); up; up = up->superview()) {
        if (const auto* table = dynamic_cast<const TableView*>(up)) {
            return table->allowsSelection() || View::handlesTaps();
        }
    }
    return View::handlesTaps();
}

} // namespace ui
