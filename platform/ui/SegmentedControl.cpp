/*
 * Keeps titles in a vector whose indices are the segment numbers; selected_ holds one of them or
 * kNoSegment. Index-taking setters ignore or reject indices outside the titles. Hit testing splits
 * the bounds into equal slots, and a tap changes the selection, sending ValueChanged only when it
 * actually moves.
 */
#include "platform/ui/SegmentedControl.h"

#include <algorithm>

namespace ui {

namespace {

// Only the height has a default; the width starts at 0 for the owner to set.
constexpr double kDefaultHeight = 29;

} // namespace

SegmentedControl::SegmentedControl() : SegmentedControl(std::vector<std::string>{}) {}

SegmentedControl::SegmentedControl(std::vector<std::string> titles)
    : Control(Rect{0, 0, 0, kDefaultHeight}), titles_(std::move(titles))
{
}

std::string SegmentedControl::titleForSegment(int segment) const
{
    return segment >= 0 && segment < numberOfSegments() ? titles_[static_cast<std::size_t>(segment)] : std::string();
}

void SegmentedControl::setTitle(std::string title, int segment)
{
    if (segment >= 0 && segment < numberOfSegments()) {
        titles_[static_cast<std::size_t>(segment)] = std::move(title);
    }
}

void SegmentedControl::insertSegment(std::string title, int segment, bool)
{
    // Out-of-range positions clamp: -3 inserts first, 10 with 2 segments appends.
    const int at = std::clamp(segment, 0, numberOfSegments());
    titles_.insert(titles_.begin() + at, std::move(title));
    // With segment 1 selected, an insert at 1 moves the selection to 2, the same title. kNoSegment
    // (-1) is never >= at, so no selection stays none.
    if (selected_ >= at) {
        ++selected_;
    }
}

void SegmentedControl::removeAllSegments()
{
    titles_.clear();
    selected_ = kNoSegment;
}

void SegmentedControl::setSelectedSegmentIndex(int segment)
{
    selected_ = segment >= 0 && segment < numberOfSegments() ? segment : kNoSegment;
}

void SegmentedControl::setTitleTextAttributes(TextAttributes attributes, ControlState state)
{
    // Replaces the whole set of attributes for the state; they are not merged.
    attributes_[state] = attributes;
}

TextAttributes SegmentedControl::titleTextAttributes(ControlState state) const
{
    auto it = attributes_.find(state);
    return it == attributes_.end() ? TextAttributes{} : it->second;
}

int SegmentedControl::segmentAt(Point point) const
{
    if (titles_.empty() || !bounds().contains(point)) {
        return kNoSegment;
    }
    // At width 200 with 3 segments each slot is 66.67 wide, so x 150 gives segment 2; the min caps
    // the result at the last segment.
    const double width = bounds().width() / numberOfSegments();
    return std::min(static_cast<int>((point.x - bounds().x()) / width), numberOfSegments() - 1);
}

Point SegmentedControl::centerOfSegment(int segment) const
{
    const double width = titles_.empty() ? 0 : bounds().width() / numberOfSegments();
    // The segment is not range-checked, so -1 or one past the end gives a point outside the
    // segments.
    return {bounds().x() + width * (segment + 0.5), bounds().y() + bounds().height() / 2};
}

bool SegmentedControl::handleTap(Point point)
{
    // When recognizeTap returns true, the tap counts as handled and no segment is chosen.
    if (recognizeTap()) {
        return true;
    }
    const int segment = segmentAt(point);
    if (segment == kNoSegment) {
        return false;
    }
    if (segment != selected_) {
        selected_ = segment;
        sendActionsForControlEvents(ValueChanged);
    }
    return true;
}

std::string SegmentedControl::segmentsText() const
{
    std::string text;
    for (int i = 0; i < numberOfSegments(); ++i) {
        // Titles A and B with 1 selected give "[A] [B*]".
        text += (i == 0 ? "[" : " [") + titles_[static_cast<std::size_t>(i)] + (i == selected_ ? "*]" : "]");
    }
    return text;
}

} // namespace ui
