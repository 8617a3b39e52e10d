#pragma once

#include "mall/ZQShareItem.h"
#include "platform/core/Value.h"
#include "platform/sdk/MessageComposer.h"
#include "platform/ui/LayoutOwner.h"
#include "platform/ui/View.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

class ZQViewController;

// The slide-up share panel: four buttons tagged 201 to 204 (layout
// "ZQSharePanel") that rise from the bottom edge over the dimmed screen
// and send the screen's share content. The screen owns it and hands it
// what each button sends (setItems, made by ZQShareItems) before it opens
// it; the panel's view belongs to the screen's view. The screen's
// clearKeyboard hides it (a tap on the dimmed background).
//
// After a send the panel hides, except after a text message, which keeps
// it up while the composer shows and, when the composer finishes, toasts
// its result ("发送取消", "发送成功", "发送失败") and hides it unless the
// screen keeps it up (keepsUpAfterTextMessage). QQ and QZone results show
// an untitled alert; WeChat and Weibo answer through the application.
//
// Pictures are fetched over http or https only, with a short time-out;
// anything else, or a failed fetch, sends no picture. Everything that
// answers later holds the screen weakly.
class ZQSharePanel : public ui::LayoutOwner {
public:
    static constexpr int kFirstTag = 201;
    static constexpr double kHeight = 120;
    static constexpr double kSlideSeconds = 0.3;
    static constexpr int kPictureTimeoutMs = 5000;

    // `screen` owns the panel; `height` is 140 in the activity page.
    explicit ZQSharePanel(ZQViewController& screen, double height = kHeight);

    // Places the panel below the screen and adds it to the screen's view.
    void addShareView();
    // Moves the panel, without animation, just below the view's bounds.
    void moveBelowView();
    void showShareView();
    void hideShareView();
    [[nodiscard]] bool isShown() const { return shown_; }

    // What the buttons 201 to 204 send, in order; each button is titled by
    // its target, and one that sends nothing is hidden.
    void setItems(std::array<ZQShareItem, 4> items);
    [[nodiscard]] const std::array<ZQShareItem, 4>& items() const { return items_; }
    void setKeepsUpAfterTextMessage(bool keeps) { keepsUpAfterTextMessage_ = keeps; }
    // Runs before each send (the activity page's share report).
    void setWillSend(std::function<void(int tag)> willSend) { willSend_ = std::move(willSend); }

    // A button of the panel; another tag does nothing.
    void shareBtnClicked(int tag);

    [[nodiscard]] ui::View* shareView() const { return shareView_.get(); }
    [[nodiscard]] core::Owner actionOwner() const override;

    // The button's title for a target.
    [[nodiscard]] static std::string titleFor(const ZQShareItem& item);
    // The alert text for a QQ or QZone result code; empty for none.
    [[nodiscard]] static std::string messageForQQResult(int code);

private:
    void send(const ZQShareItem& item);
    void sendWeChatMedia(const ZQShareItem& item, const core::Data& picture);
    void sendWeibo(const ZQShareItem& item, const core::Data& picture);
    void sendTextMessage(const ZQShareItem& item);
    void handleSendResult(int code);
    void textMessageFinished(sdk::MessageComposer::Result result);
    // Fetches the picture (empty data when it cannot be), then runs `then`
    // while the screen lives.
    void withPicture(const std::string& url, std::function<void(const core::Data& picture)> then);
    void slideTo(double y);
    void titleButtons();

    ZQViewController& screen_;
    double height_;
    ui::ViewPtr shareView_;
    std::array<ZQShareItem, 4> items_;
    bool shown_ = false;
    bool keepsUpAfterTextMessage_ = false;
    std::function<void(int tag)> willSend_;
};
