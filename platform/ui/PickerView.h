#pragma once

#include "platform/ui/PickerViewDataSource.h"
#include "platform/ui/PickerViewDelegate.h"
#include "platform/ui/View.h"

#include <memory>
#include <string>
#include <vector>

namespace ui {

// Wheels of rows, one per component. The picker keeps the counts it read
// at the last reload; each wheel keeps its position across reloads,
// limited to its new number of rows. A wheel with no rows has no selected
// row (-1). The data source and the delegate are held weakly.
class PickerView : public View {
public:
    PickerView();
    explicit PickerView(Rect frame);
    [[nodiscard]] std::string className() const override { return "PickerView"; }

    void setDataSource(std::weak_ptr<PickerViewDataSource> dataSource);
    void setDelegate(std::weak_ptr<PickerViewDelegate> delegate);
    [[nodiscard]] bool showsSelectionIndicator() const { return showsSelectionIndicator_; }
    void setShowsSelectionIndicator(bool shows) { showsSelectionIndicator_ = shows; }

    void reloadAllComponents();
    void reloadComponent(int component);
    [[nodiscard]] int numberOfComponents() const { return static_cast<int>(wheels_.size()); }
    [[nodiscard]] int numberOfRowsInComponent(int component) const;
    [[nodiscard]] int selectedRowInComponent(int component) const;
    // From code: the delegate hears nothing.
    void selectRow(int row, int component, bool animated);
    // The user turns the wheel to the row (the driver and the terminal):
    // the delegate hears of it. False when there is no such row.
    bool turnWheelToRow(int row, int component);
    // The title the delegate gives, "" when none.
    [[nodiscard]] std::string titleForRow(int row, int component) const;

    // The selected titles, wheel by wheel: "浙江省 | 杭州市 | 西湖区".
    [[nodiscard]] std::string displayText() const override;

private:
    struct Wheel {
        int rows = 0;
        int position = 0;
    };
    [[nodiscard]] const Wheel* wheel(int component) const;
    [[nodiscard]] int askRows(int component);

    std::weak_ptr<PickerViewDataSource> dataSource_;
    std::weak_ptr<PickerViewDelegate> delegate_;
    std::vector<Wheel> wheels_;
    bool showsSelectionIndicator_ = false;
};

} // namespace ui
