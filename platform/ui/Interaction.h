#pragma once

#include "platform/ui/Geometry.h"
#include "platform/ui/IndexPath.h"

#include <functional>
#include <string>
#include <vector>

namespace ui {

class DatePicker;
class NavigationBar;
class PickerView;
class TableView;
class TextInput;
class View;
class Window;

// What a person does to a window: find a visible view by its text, name or
// class, tap through hit testing, tap a tab or a bar item, type into the
// field being edited, answer the open alert. The test driver and the
// terminal both act through it. Each act runs the main loop's posted work
// before it returns.
//
// Failing to act as asked throws InteractionError; with
// Detail::WithPicture its message ends with the window's text picture.
class Interaction {
public:
    enum class Detail { Message, WithPicture };

    explicit Interaction(Window& window, Detail detail = Detail::WithPicture);

    // Seen views that match: not hidden, not transparent, not wholly
    // scrolled out of a clipping scroll view (isSeenInSuperview), nor
    // inside such.
    [[nodiscard]] std::vector<View*> findAll(const std::function<bool(const View&)>& matches) const;
    // The one seen view showing the text (its text, its accessibility
    // label, or an empty field's placeholder); fails unless exactly one.
    [[nodiscard]] View& find(const std::string& text) const;
    [[nodiscard]] View& findByName(const std::string& name) const;
    [[nodiscard]] View& findByClass(const std::string& className) const;
    // The front-most visible view of the class (the last in the tree's
    // order), or null: the bar of a presented screen over the bar below.
    [[nodiscard]] View* frontMost(const std::string& className) const;
    [[nodiscard]] static bool showsText(const View& view, const std::string& text);
    // Whether a tap at the view's centre would reach the view: it handles
    // taps, is shown, and nothing in front takes the touch instead.
    [[nodiscard]] bool canTap(const View& view) const;

    // Fails unless the view is in the window and seen, to be acted on
    // ("tap", "swipe": what the message says was asked).
    void requireSeen(const View& view, const std::string& action) const;

    // A finger put down on the middle of the view, moved by (dx, dy) in
    // steps of at most 10 points and lifted; whether the touch landed on
    // the view (or inside it).
    bool drag(View& view, double dx, double dy);
    // Each tap answers whether the gesture reached its target.
    bool tap(View& view);
    bool tapAt(Point windowPoint);
    bool tapTab(int index);
    // A navigation bar item by its text (the back button by its title).
    bool tapBarItem(const std::string& text);
    // The front-most bar's item showing the text, or null.
    [[nodiscard]] View* barItem(const std::string& text) const;
    bool tapBack();
    // The item of a seen toolbar showing the text ("完成"); fails
    // unless exactly one toolbar has it. False when the tap does not reach
    // it (a toolbar lowered out of the window).
    bool tapToolbarItem(const std::string& text);
    void tapAlertButton(const std::string& title);
    // The segment with the title of the one seen segmented control that has it.
    bool tapSegment(const std::string& title);
    // Whether a seen segmented control has a segment with the title.
    [[nodiscard]] bool showsSegment(const std::string& title) const;

    // Swipe to delete: the finger swipes the shown row of the table to the
    // left; false when the row offers no deletion.
    bool swipeToDelete(TableView& table, IndexPath path);
    // Swipes the row and taps the confirmation that shows; false when the
    // row offers no deletion or the tap does not reach the confirmation.
    bool deleteRow(TableView& table, IndexPath path);

    // Turns one wheel of the picker to the row; false when there is no such row.
    bool turnWheel(PickerView& picker, int component, int row);
    // Turns a date picker's wheels to the date as the picker shows it in
    // its mode ("2026-03-15", "2026-03-15 08:30", "08:30" on the date it
    // shows); false when its limits keep it from that date. Fails when the
    // text is no date of the mode.
    bool turnDatePicker(DatePicker& picker, const std::string& shown);

    // The field or text view being edited, or null.
    [[nodiscard]] TextInput* editing() const;
    // Typing goes to the first responder; typeInto taps the field first.
    void typeText(const std::string& text);
    void typeInto(View& field, const std::string& text);
    void paste(const std::string& text);
    void deleteBackward();
    void pressReturn();
    // Puts the caret of the field being edited after the first `unit`
    // UTF-16 units of its text (a finger tapping inside the text).
    void placeCaret(std::size_t unit);

    [[noreturn]] void fail(const std::string& message) const;

private:
    // A tap at a point of the window meant for the view: whether it reached it.
    bool tapWithin(View& view, Point windowPoint);
    [[nodiscard]] View& only(const std::vector<View*>& found, const std::string& what) const;
    // The seen segmented controls with a segment of the title.
    [[nodiscard]] std::vector<View*> segmentedControlsWith(const std::string& title) const;
    [[nodiscard]] TextInput& input(const char* action) const;
    [[nodiscard]] NavigationBar& navigationBar() const;

    Window& window_;
    Detail detail_;
};

} // namespace ui
