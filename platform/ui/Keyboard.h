#pragma once

#include "platform/core/NotificationCenter.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/TextEditing.h"

namespace ui {

// Keyboard notifications, posted on the default notification centre with
// no object and a user info dictionary holding:
//   kKeyboardFrameEndUserInfoKey: the keyboard's frame in screen
//     coordinates after the change, as a dictionary {x, y, width, height}
//     (read it with keyboardEndFrame());
//   kKeyboardAnimationDurationUserInfoKey: 0.25 (seconds).
// Showing posts will-show, did-change-frame, did-show; hiding posts
// will-hide, did-change-frame, did-hide. Moving from one field to another
// shows it again (the three showing notifications come once more).
inline constexpr const char* kKeyboardWillShowNotification = "UIKeyboardWillShowNotification";
inline constexpr const char* kKeyboardDidShowNotification = "UIKeyboardDidShowNotification";
inline constexpr const char* kKeyboardWillHideNotification = "UIKeyboardWillHideNotification";
inline constexpr const char* kKeyboardDidHideNotification = "UIKeyboardDidHideNotification";
inline constexpr const char* kKeyboardDidChangeFrameNotification = "UIKeyboardDidChangeFrameNotification";
inline constexpr const char* kKeyboardFrameEndUserInfoKey = "UIKeyboardFrameEndUserInfoKey";
inline constexpr const char* kKeyboardAnimationDurationUserInfoKey = "UIKeyboardAnimationDurationUserInfoKey";

// Height of the keyboard on every screen size.
inline constexpr double kKeyboardHeight = 216;

// The frame a keyboard notification carries.
[[nodiscard]] Rect keyboardEndFrame(const core::Notification& notification);

// The on-screen keyboard of a window: shown while a text input is first
// responder.
class Keyboard {
public:
    [[nodiscard]] bool isShown() const { return shown_; }
    // On screen along the bottom edge when shown, just below it when hidden.
    [[nodiscard]] Rect frame() const { return frame_; }
    [[nodiscard]] const TextInputTraits& traits() const { return traits_; }

    void show(Size screen, const TextInputTraits& traits);
    void hide(Size screen);

private:
    void post(const char* will, const char* did);

    bool shown_ = false;
    Rect frame_;
    TextInputTraits traits_;
};

} // namespace ui
