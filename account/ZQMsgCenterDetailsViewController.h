/*
 * Declares the notice-detail screen, which holds the title, content and time as strings and binds
 * three layout views by outlet name.
 */
#pragma once

#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewController.h"

#include <memory>
#include <string>

// "消息详情": one notice's title, time and whole content, read-only.
class ZQMsgCenterDetailsViewController : public ui::ViewController {
public:
    ZQMsgCenterDetailsViewController();
    [[nodiscard]] std::string className() const override { return "ZQMsgCenterDetailsViewController"; }

    // The title, the content and the time, set by the opener.
    [[nodiscard]] const std::string& discountStr() const { return discountStr_; }
    // The three setters must run before the view loads, because viewDidLoad reads the strings once
    // and nothing later puts changed text on screen.
    void setDiscountStr(std::string text) { discountStr_ = std::move(text); }
    [[nodiscard]] const std::string& contentStr() const { return contentStr_; }
    void setContentStr(std::string text) { contentStr_ = std::move(text); }
    [[nodiscard]] const std::string& timeStr() const { return timeStr_; }
    void setTimeStr(std::string text) { timeStr_ = std::move(text); }

    void viewDidLoad() override;

    [[nodiscard]] ui::Label* nameLabel() const { return nameLabel_.lock().get(); }
    [[nodiscard]] ui::Label* timeLabel() const { return timeLabel_.lock().get(); }
    [[nodiscard]] ui::TextView* textView() const { return textView_.lock().get(); }

private:
    // Spacing between content lines, passed to the spaced-text helper.
    static constexpr double kLineSpacing = 8;

    std::string discountStr_;
    std::string contentStr_;
    std::string timeStr_;
    // These are weak references, so each getter returns null when its view no longer exists.
    std::weak_ptr<ui::Label> nameLabel_;
    std::weak_ptr<ui::Label> timeLabel_;
    std::weak_ptr<ui::TextView> textView_;
};
