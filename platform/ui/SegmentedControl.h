#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/TextAttributes.h"

#include <map>
#include <string>
#include <vector>

namespace ui {

// A row of titled segments of equal width, one of them selected (or none,
// -1). A tap on another segment selects it and sends ValueChanged; a tap on
// the selected one, and selecting from code, send nothing.
class SegmentedControl : public Control {
public:
    static constexpr int kNoSegment = -1;

    SegmentedControl();
    explicit SegmentedControl(std::vector<std::string> titles);
    [[nodiscard]] std::string className() const override { return "SegmentedControl"; }

    [[nodiscard]] int numberOfSegments() const { return static_cast<int>(titles_.size()); }
    // "" for a segment that is not there.
    [[nodiscard]] std::string titleForSegment(int segment) const;
    void setTitle(std::string title, int segment);
    // Inserts before `segment` (at the end when past it); the selection
    // stays on its segment.
    void insertSegment(std::string title, int segment, bool animated = false);
    void removeAllSegments();

    [[nodiscard]] int selectedSegmentIndex() const { return selected_; }
    // From code: no event. An index that is not a segment selects none.
    void setSelectedSegmentIndex(int segment);

    // Title looks per state (Normal, Selected); unset parts follow the tint.
    void setTitleTextAttributes(TextAttributes attributes, ControlState state);
    [[nodiscard]] TextAttributes titleTextAttributes(ControlState state) const;

    // The segment under a point of the control's own coordinates (-1: none),
    // and the middle of a segment, where a finger taps it.
    [[nodiscard]] int segmentAt(Point point) const;
    [[nodiscard]] Point centerOfSegment(int segment) const;

    bool handleTap(Point point) override;
    // The segments for renderings: "[收入*] [支出]", the selected one starred.
    [[nodiscard]] std::string segmentsText() const;

private:
    std::vector<std::string> titles_;
    int selected_ = kNoSegment;
    std::map<ControlState, TextAttributes> attributes_;
};

} // namespace ui
