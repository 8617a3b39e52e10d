/*
 * Reads the wheel and row counts from the weakly held data source into a vector of wheels, and
 * asks the weakly held delegate for titles. It tells the delegate when the user turns a wheel.
 * Counts are cached, so callers see the counts from the last reload until another reload runs.
 * Positions survive reloads but are clamped to the new row count.
 */
#include "platform/ui/PickerView.h"

#include "platform/ui/Layout.h"

#include <algorithm>

namespace ui {

namespace {

// Layouts may name the class.
[[maybe_unused]] const bool pickerViewInLayouts =
    (ui::Layout::registerClass("PickerView", [] { return std::make_shared<PickerView>(); }), true);

} // namespace

PickerView::PickerView() : View(Rect{0, 0, 320, 216}) {}

PickerView::PickerView(Rect frame) : View(frame) {}

void PickerView::setDataSource(std::weak_ptr<PickerViewDataSource> dataSource)
{
    dataSource_ = std::move(dataSource);
    // Setting the source reloads at once so the counts match it; a source already gone leaves no
    // wheels.
    reloadAllComponents();
}

void PickerView::setDelegate(std::weak_ptr<PickerViewDelegate> delegate) { delegate_ = std::move(delegate); }

void PickerView::reloadAllComponents()
{
    auto source = dataSource_.lock();
    // A gone source or a negative count gives no wheels; resize keeps the positions of the wheels
    // that remain, and new wheels start at 0.
    const int count = source ? std::max(source->numberOfComponentsInPickerView(*this), 0) : 0;
    wheels_.resize(static_cast<std::size_t>(count));
    for (int c = 0; c < count; ++c) {
        reloadComponent(c);
    }
}

void PickerView::reloadComponent(int component)
{
    if (!wheel(component)) {
        return;
    }
    auto& w = wheels_[static_cast<std::size_t>(component)];
    w.rows = askRows(component);
    // Keeps the old position in range, e.g. position 4 of 5 rows reloaded to 3 rows becomes 2;
    // with 0 rows it becomes 0.
    w.position = std::clamp(w.position, 0, std::max(w.rows - 1, 0));
}

int PickerView::numberOfRowsInComponent(int component) const
{
    const auto* w = wheel(component);
    return w ? w->rows : 0;
}

int PickerView::selectedRowInComponent(int component) const
{
    const auto* w = wheel(component);
    return w && w->rows > 0 ? w->position : -1;
}

void PickerView::selectRow(int row, int component, bool)
{
    const auto* w = wheel(component);
    if (!w || w->rows == 0) {
        return;
    }
    // An out-of-range row is clamped rather than refused, unlike turnWheelToRow.
    wheels_[static_cast<std::size_t>(component)].position = std::clamp(row, 0, w->rows - 1);
}

bool PickerView::turnWheelToRow(int row, int component)
{
    const auto* w = wheel(component);
    if (!w || row < 0 || row >= w->rows) {
        return false;
    }
    wheels_[static_cast<std::size_t>(component)].position = row;
    // Holds the picker alive while the delegate runs, in case the delegate drops the last owner.
    auto keepAlive = sharedSelf();
    if (auto delegate = delegate_.lock()) {
        delegate->didSelectRow(*this, row, component);
    }
    return true;
}

std::string PickerView::titleForRow(int row, int component) const
{
    auto delegate = delegate_.lock();
    if (!delegate) {
        return {};
    }
    return delegate->titleForRow(*this, row, component).value_or("");
}

std::string PickerView::displayText() const
{
    std::string text;
    for (int c = 0; c < numberOfComponents(); ++c) {
        if (c > 0) {
            text += " | ";
        }
        const int row = selectedRowInComponent(c);
        // A wheel without rows shows "-".
        text += row < 0 ? "-" : titleForRow(row, c);
    }
    return text;
}

const PickerView::Wheel* PickerView::wheel(int component) const
{
    if (component < 0 || component >= numberOfComponents()) {
        return nullptr;
    }
    return &wheels_[static_cast<std::size_t>(component)];
}

int PickerView::askRows(int component)
{
    auto source = dataSource_.lock();
    return source ? std::max(source->numberOfRowsInComponent(*this, component), 0) : 0;
}

} // namespace ui
