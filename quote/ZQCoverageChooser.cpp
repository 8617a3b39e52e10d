/*
 * Draws a ZQCoverageChoice into one section of a table and carries the user's taps back into it,
 * and runs one bottom picker for either a row's options or a list of city names. attachTable must
 * come first so cells can be made and taps resolved to rows, and pickerSelectorInit must build the
 * hidden picker and toolbar in the host view before anything shows them. A tap on a cell's control
 * finds its row through the table, changes the choice, then reloads that row or the whole table.
 * The picker lists rangeAry_ when it holds options, else citiesArray_, and pickedFinished hands
 * the pick to the choice or to cityPicked_ before sliding the picker away.
 */
#include "quote/ZQCoverageChooser.h"

#include "platform/ui/Animation.h"
#include "platform/ui/ImageView.h"
#include "shell/ZQPalette.h"
#include "shell/ZQUtils.h"

namespace {

using ZQPalette::kOrange;
const ui::Color kBody = ui::Color::rgb(51, 51, 51);
const ui::Color kDimmedText = ui::Color::rgb(148, 146, 146);
constexpr double kLineHeight = 0.3;

ui::ViewPtr greyLine(ui::Rect frame)
{
    auto line = std::make_shared<ui::View>(frame);
    line->setBackgroundColor(ui::Color::lightGray());
    return line;
}

} // namespace

std::shared_ptr<ZQCoverageChooser> ZQCoverageChooser::create(ZQCoverageChooserPolicy policy)
{
    return std::make_shared<ZQCoverageChooser>(std::move(policy));
}

ZQCoverageChooser::ZQCoverageChooser(ZQCoverageChooserPolicy policy) : choice_(std::move(policy)) {}

void ZQCoverageChooser::attachTable(const std::shared_ptr<ui::TableView>& table, int section)
{
    // The table is held weakly, and so is the chooser inside the cell factory; once the chooser is
    // gone, the factory returns null.
    table_ = table;
    section_ = section;
    std::weak_ptr<ZQCoverageChooser> weak = weak_from_this();
    table->registerCell(choice_.policy().cellIdentifier, [weak]() -> ui::TableViewCellPtr {
        auto self = weak.lock();
        return self ? self->makeCell() : nullptr;
    });
}

std::shared_ptr<ZQCheXianTypeCell> ZQCoverageChooser::makeCell()
{
    auto cell = std::make_shared<ZQCheXianTypeCell>(choice_.policy().cellIdentifier);
    // The cell owns its controls, so their actions may name it plainly.
    ZQCheXianTypeCell* row = cell.get();
    // The wire helper runs at once inside makeCell and skips any missing control. Each action it
    // wires calls the given member with the cell it was made for.
    const auto wire = [&](ui::Control* control, void (ZQCoverageChooser::*act)(ZQCheXianTypeCell&), unsigned events) {
        if (control) {
            control->addTarget(weak_from_this(), [this, row, act](ui::Control&) { (this->*act)(*row); }, events);
        }
    };
    wire(cell->priceBtn(), &ZQCoverageChooser::pickeSelect, ui::TouchUpInside);
    wire(cell->selectedBtn(), &ZQCoverageChooser::selectCell, ui::TouchUpInside);
    wire(cell->selecedSwith(), &ZQCoverageChooser::swichAction, ui::ValueChanged);
    return cell;
}

void ZQCoverageChooser::pickerSelectorInit(ui::View& hostView)
{
    // The host view is kept by address; showing and hiding the picker move its subviews.
    hostView_ = &hostView;
    const auto& geometry = choice_.policy().picker;
    const double width = ZQUtils::GetScreeWidth();
    const double bottom = hostView.frame().height();

    // The picker starts below the host's bottom by the policy's madeBelow, hidden. The toolbar
    // sits at a fixed offset above the full screen height when the policy gives one, else at the
    // host's bottom.
    auto picker = std::make_shared<ui::PickerView>(ui::Rect(0, bottom + geometry.madeBelow, width, geometry.height));
    picker->setBackgroundColor(ui::Color::white());
    picker->setShowsSelectionIndicator(true);
    picker->setDataSource(weak_from_this());
    picker->setDelegate(weak_from_this());
    picker->setHidden(true);

    const double toolbarY = geometry.toolbarMadeAboveScreenBottom
                                ? ZQUtils::GetFullScreeHeight() - *geometry.toolbarMadeAboveScreenBottom
                                : bottom;
    auto toolbar = std::make_shared<ui::Toolbar>(ui::Rect(0, toolbarY, width, ui::kToolbarHeight));
    toolbar->setAutoresizingMask(ui::FlexibleTopMargin);
    auto done = std::make_shared<ui::BarButtonItem>(ui::BarButtonItem::SystemItem::Done);
    // Done reads the picked row through pickedFinished.
    done->setAction(weak_from_this(), [this](ui::BarButtonItem&) { pickedFinished(); });
    toolbar->setItems({std::make_shared<ui::BarButtonItem>(ui::BarButtonItem::SystemItem::FlexibleSpace), done});
    auto title = std::make_shared<ui::Label>(ui::Rect(20, 7, width - 40, 30));
    title->setTextColor(ui::Color::darkGray());
    title->setTextAlignment(ui::TextAlignment::Center);
    title->setFont(ui::Font::system(16));
    title->setText("请选择");
    toolbar->addSubview(title);
    toolbar->setHidden(true);

    pickerView_ = picker;
    toolBar_ = toolbar;
    toolbarTitleLabel_ = title;
    hostView.addSubview(picker);
    hostView.addSubview(toolbar);
}

void ZQCoverageChooser::fill(const core::Value& catalogue)
{
    // The table reloads only when the choice took the answer.
    if (choice_.fill(catalogue)) {
        reloadTable();
    }
}

ui::TableViewCellPtr ZQCoverageChooser::cellForRow(ui::TableView& table, int row)
{
    // Cells come by the policy's identifier at this chooser's section; a cell of any other type
    // yields null.
    auto cell = std::dynamic_pointer_cast<ZQCheXianTypeCell>(
        table.dequeueReusableCell(choice_.policy().cellIdentifier, {section_, row}));
    if (!cell) {
        return nullptr;
    }
    drawCell(*cell, row);
    return cell;
}

void ZQCoverageChooser::drawCell(ZQCheXianTypeCell& cell, int index)
{
    const auto row = choice_.rowAt(index);
    if (!row) {
        return;
    }
    cell.setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    cell.typeLB()->setText(row->Name().text());
    if (choice_.policy().hidesSideImages) {
        cell.leftImage()->setHidden(true);
        cell.rightImage()->setHidden(true);
    }
    // Drawing can write the first option into the row, through settleOption.
    const bool hasOptions = choice_.settleOption(*row);
    if (hasOptions) {
        cell.priceBtn()->setTitle(choice_.optionTitle(*row), ui::ControlState::Normal);
    }
    const bool open = ZQCoverageChoice::isOpen(*row);
    // The option button and its arrow show only for an open row that has options.
    cell.priceBtn()->setHidden(!hasOptions || !open);
    cell.jiantouImage()->setHidden(!hasOptions || !open);

    const bool box = choice_.showsBox(index);
    cell.avoidLB()->setHidden(!box);
    cell.selectedBtn()->setHidden(!box);
    cell.selectedBtn()->setSelected(ZQCoverageChoice::isNoEven(*row));
    cell.setNameWidened(choice_.widensName(index));

    // While the row is off, the box is disabled and its label dimmed, but its tick still mirrors
    // NoEven.
    cell.selectedBtn()->setEnabled(open);
    cell.avoidLB()->setTextColor(open ? kBody : kDimmedText);
    cell.selecedSwith()->setOn(open);
}

ui::ViewPtr ZQCoverageChooser::sectionHeaderView(double tableWidth) const
{
    auto header = std::make_shared<ui::View>(ui::Rect(0, 0, tableWidth, kSectionHeaderHeight));
    header->setBackgroundColor(ui::Color::white());
    auto label = std::make_shared<ui::Label>(ui::Rect(10, 10, 100, 20));
    label->setText("选择险种");
    label->setTextColor(kBody);
    label->setFont(ui::Font::system(16));
    header->addSubview(label);
    header->addSubview(greyLine({10, 40, tableWidth - choice_.policy().headerLineInset, kLineHeight}));
    return header;
}

ui::ViewPtr ZQCoverageChooser::sectionFooterView(double tableWidth)
{
    auto footer = std::make_shared<ui::View>(ui::Rect(0, 0, tableWidth, kSectionFooterHeight));
    footer->setBackgroundColor(ui::Color::white());
    const bool unfolded = choice_.isUnfolded();

    auto more = std::make_shared<ui::Button>(ui::Button::Type::Custom, ui::Rect(0, 0, tableWidth, kSectionFooterHeight));
    // The title and arrow follow the fold state. The arrow sits 35 right of centre while folded
    // and 20 while unfolded, so a 320-wide table puts it at x 195 or 180. moreBtn_ keeps the
    // newest footer's button.
    more->setTitle(unfolded ? "收起" : "更多险种", ui::ControlState::Normal);
    more->setTitleColor(kOrange, ui::ControlState::Normal);
    more->setTitleFont(ui::Font::system(16));
    more->addTarget(weak_from_this(), [this](ui::Control&) { reloadMore(); }, ui::TouchUpInside);
    footer->addSubview(more);
    moreBtn_ = more;

    const double arrowX = tableWidth / 2 + (unfolded ? 20 : 35);
    auto arrow = std::make_shared<ui::ImageView>(ui::Rect(arrowX, 14, 18, 10));
    arrow->setImage(ui::Image::named(unfolded ? "xiangshang.png" : "jiatou_xia.png"));
    footer->addSubview(arrow);
    footer->addSubview(greyLine({0, 0, tableWidth, kLineHeight}));
    footer->addSubview(greyLine({0, kSectionFooterHeight - kLineHeight, tableWidth, kLineHeight}));
    return footer;
}

std::optional<int> ZQCoverageChooser::touchedRow(ZQCheXianTypeCell& cell)
{
    auto table = table_.lock();
    const auto path = table ? table->indexPathForCell(cell) : std::nullopt;
    // A cell maps to a row only while the table lives, its path lies in this section and the
    // choice has that row; the path is also kept in cellIndexPath_.
    if (!path || path->section != section_ || !choice_.rowAt(path->row)) {
        return std::nullopt;
    }
    cellIndexPath_ = path;
    return path->row;
}

void ZQCoverageChooser::pickeSelect(ZQCheXianTypeCell& cell)
{
    const auto index = touchedRow(cell);
    if (!index) {
        return;
    }
    // Option mode empties the city list and clears priceTitle_, so a LastPick title reflects only
    // the pick to come.
    citiesArray_.clear();
    pickerRow_ = choice_.rowAt(*index);
    rangeAry_ = ZQCoverageChoice::options(*pickerRow_);
    choice_.clearPriceTitle();
    showPickerSelector();
    if (auto* picker = pickerView()) {
        picker->reloadAllComponents();
    }
}

void ZQCoverageChooser::pickCity(std::vector<std::string> names)
{
    // City mode empties the options and forgets the row, so pickerRows falls back to the cities.
    rangeAry_.clear();
    pickerRow_.reset();
    citiesArray_ = std::move(names);
    showPickerSelector();
    if (auto* picker = pickerView()) {
        picker->reloadAllComponents();
    }
}

std::string ZQCoverageChooser::withoutFirstCharacter(const std::string& title)
{
    if (title.empty()) {
        return title;
    }
    // Past the lead byte and the continuation bytes of the first character.
    std::size_t next = 1;
    // This skips UTF-8 continuation bytes, those of the form 10xxxxxx. For a first character of
    // three bytes, the bytes at 1 and 2 match, so next ends at 3.
    while (next < title.size() && (static_cast<unsigned char>(title[next]) & 0xC0) == 0x80) {
        ++next;
    }
    return title.substr(next);
}

void ZQCoverageChooser::pickedFinished()
{
    auto* picker = pickerView();
    // With no picker or an out-of-range selection nothing is handed on, but the picker still
    // hides.
    const int picked = picker ? picker->selectedRowInComponent(0) : -1;
    const auto& rows = pickerRows();
    if (picked >= 0 && picked < static_cast<int>(rows.size())) {
        const std::string option = rows[static_cast<std::size_t>(picked)];
        // Options win when present. The row reloads only if it is shown, and isShown being true
        // proves indexOf finds it. Otherwise the picked name goes to cityPicked_, if one is set.
        if (!rangeAry_.empty() && pickerRow_) {
            choice_.chooseOption(*pickerRow_, option);
            if (choice_.isShown(*pickerRow_)) {
                reloadRow(*choice_.indexOf(*pickerRow_));
            }
        } else if (!citiesArray_.empty() && cityPicked_) {
            cityPicked_(option);
        }
    }
    hidePickerView();
}

void ZQCoverageChooser::showPickerSelector()
{
    // Editing in the price field ends, if it still exists, before the picker shows.
    if (auto field = priceField_.lock()) {
        field->resignFirstResponder();
    }
    auto* picker = pickerView();
    auto* toolbar = toolBar();
    if (!hostView_ || !picker || !toolbar) {
        return;
    }
    picker->setHidden(false);
    toolbar->setHidden(false);
    // Both come to the front above the table, with the picker brought last so it stays above the
    // toolbar where they overlap.
    hostView_->bringSubviewToFront(toolbar);
    hostView_->bringSubviewToFront(picker);
    const auto& geometry = choice_.policy().picker;
    const double bottom = hostView_->frame().height();
    // They rise to the policy's offsets, measured up from the host's bottom, and the picker takes
    // its raised height.
    slidePicker(bottom - geometry.toolbarRaisedAbove, bottom - geometry.pickerRaisedAbove, geometry.raisedHeight,
                false);
}

void ZQCoverageChooser::hidePickerView()
{
    auto* picker = pickerView();
    // Already lowered out of sight: nothing to slide.
    if (!hostView_ || !picker || picker->isHidden()) {
        return;
    }
    const double bottom = hostView_->frame().height();
    // The toolbar drops to the host's bottom and the picker one toolbar height below it, back at
    // its policy height.
    slidePicker(bottom, bottom + ui::kToolbarHeight, choice_.policy().picker.height, true);
}

void ZQCoverageChooser::slidePicker(double toolbarY, double pickerY, double pickerHeight, bool hideAfter)
{
    // The frames change within an animation lasting kSlideSeconds; only a lowering slide can hide
    // the views when it ends.
    ui::Animation::animate(
        kSlideSeconds, weak_from_this(),
        [this, toolbarY, pickerY, pickerHeight] {
            if (auto* toolbar = toolBar()) {
                toolbar->setFrame({0, toolbarY, toolbar->frame().width(), ui::kToolbarHeight});
            }
            if (auto* picker = pickerView()) {
                picker->setFrame({0, pickerY, picker->frame().width(), pickerHeight});
            }
        },
        [this, hideAfter](bool) {
            // Lowered out of sight, they leave the window's picture too,
            // unless they rose again meanwhile.
            auto* picker = pickerView();
            auto* toolbar = toolBar();
            if (!hideAfter || !picker || !toolbar || !picker->superview()) {
                return;
            }
            if (picker->frame().y() >= picker->superview()->frame().height()) {
                picker->setHidden(true);
                toolbar->setHidden(true);
            }
        });
}

void ZQCoverageChooser::selectCell(ZQCheXianTypeCell& cell)
{
    if (const auto index = touchedRow(cell)) {
        // Only this row's tick changes, so only this row reloads.
        choice_.toggleNoEven(*index);
        reloadRow(*index);
    }
}

void ZQCoverageChooser::swichAction(ZQCheXianTypeCell& cell)
{
    if (const auto index = touchedRow(cell)) {
        // The switch's new state is read from the control. The whole table reloads because
        // switching the first row can change the row count.
        choice_.switchRow(*index, cell.selecedSwith()->isOn());
        reloadTable();
    }
}

void ZQCoverageChooser::reloadMore()
{
    // Both the footer and the shown row count change, so the whole table reloads.
    choice_.toggleFolded();
    reloadTable();
}

void ZQCoverageChooser::reloadRow(int index)
{
    if (auto table = table_.lock()) {
        table->reloadRowsAtIndexPaths({{section_, index}});
    }
}

void ZQCoverageChooser::reloadTable()
{
    if (auto table = table_.lock()) {
        table->reloadData();
    }
}

const std::vector<std::string>& ZQCoverageChooser::pickerRows() const
{
    // pickeSelect and pickCity each empty the other list, so for a row with no options the picker
    // lists nothing.
    return rangeAry_.empty() ? citiesArray_ : rangeAry_;
}

int ZQCoverageChooser::numberOfComponentsInPickerView(ui::PickerView&) { return 1; }

int ZQCoverageChooser::numberOfRowsInComponent(ui::PickerView&, int)
{
    return static_cast<int>(pickerRows().size());
}

std::optional<std::string> ZQCoverageChooser::titleForRow(const ui::PickerView&, int row, int)
{
    const auto& rows = pickerRows();
    // Rows outside the list get no title.
    if (row < 0 || row >= static_cast<int>(rows.size())) {
        return std::nullopt;
    }
    return rows[static_cast<std::size_t>(row)];
}
