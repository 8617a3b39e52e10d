#pragma once

#include "platform/ui/Geometry.h"

#include <functional>
#include <string>
#include <vector>

namespace ui {

class NavigationBar;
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

    // Each tap answers whether the gesture reached its target.
    bool tap(View& view);
    bool tapAt(Point windowPoint);
    bool tapTab(int index);
    // A navigation bar item by its text (the back button by its title).
    bool tapBarItem(const std::string& text);
    // The front-most bar's item showing the text, or null.
    [[nodiscard]] View* barItem(const std::string& text) const;
    bool tapBack();
    void tapAlertButton(const std::string& title);

    // The field or text view being edited, or null.
    [[nodiscard]] TextInput* editing() const;
    // Typing goes to the first responder; typeInto taps the field first.
    void typeText(const std::string& text);
    void typeInto(View& field, const std::string& text);
    void paste(const std::string& text);
    void deleteBackward();
    void pressReturn();

    [[noreturn]] void fail(const std::string& message) const;

private:
    [[nodiscard]] View& only(const std::vector<View*>& found, const std::string& what) const;
    [[nodiscard]] TextInput& input(const char* action) const;
    [[nodiscard]] NavigationBar& navigationBar() const;

    Window& window_;
    Detail detail_;
};

} // namespace ui
