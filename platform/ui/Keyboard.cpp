/*
 * Keeps the keyboard's shown flag, frame and traits, and announces each show or hide on the
 * default notification centre. keyboardEndFrame reads back the frame that post packs as a nested
 * {x, y, width, height} dictionary, so both sides must use those keys.
 */
#include "platform/ui/Keyboard.h"

namespace ui {

Rect keyboardEndFrame(const core::Notification& notification)
{
    const auto info = notification.userInfo.dictionary();
    // Missing user info or a missing end frame gives an empty Rect rather than failing.
    if (!info) {
        return {};
    }
    const auto frame = info->get(kKeyboardFrameEndUserInfoKey).dictionary();
    if (!frame) {
        return {};
    }
    return {frame->get("x").real(), frame->get("y").real(), frame->get("width").real(), frame->get("height").real()};
}

void Keyboard::post(const char* will, const char* did)
{
    auto frame = std::make_shared<core::Dictionary>();
    frame->set("x", frame_.x());
    frame->set("y", frame_.y());
    frame->set("width", frame_.width());
    frame->set("height", frame_.height());
    auto info = std::make_shared<core::Dictionary>();
    info->set(kKeyboardFrameEndUserInfoKey, core::Value(frame));
    info->set(kKeyboardAnimationDurationUserInfoKey, 0.25);
    auto& center = core::NotificationCenter::defaultCenter();
    center.post(will, {}, core::Value(info));
    center.post(kKeyboardDidChangeFrameNotification, {}, core::Value(info));
    center.post(did, {}, core::Value(info));
}

void Keyboard::show(Size screen, const TextInputTraits& traits)
{
    // There is no shown_ check here: showing again re-posts all three showing notifications.
    shown_ = true;
    traits_ = traits;
    frame_ = {0, screen.height - kKeyboardHeight, screen.width, kKeyboardHeight};
    post(kKeyboardWillShowNotification, kKeyboardDidShowNotification);
}

void Keyboard::hide(Size screen)
{
    // Hiding twice posts nothing the second time.
    if (!shown_) {
        return;
    }
    shown_ = false;
    frame_ = {0, screen.height, screen.width, kKeyboardHeight};
    post(kKeyboardWillHideNotification, kKeyboardDidHideNotification);
}

} // namespace ui
