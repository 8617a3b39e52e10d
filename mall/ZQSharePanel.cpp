/*
 * Runs the slide-up share panel over a screen. addShareView loads the layout into the screen's
 * view below the bottom edge, setItems titles and hides the tagged buttons, and show and hide dim
 * the screen and animate the panel's vertical position. A tap goes from shareBtnClicked to send,
 * which branches on the target to the WeChat, Weibo or QQ client or the message composer. WeChat
 * media and Weibo sends first fetch the picture asynchronously. Every callback that can run later
 * is wrapped with whileAlive on the screen's weak pointer, and moving or showing the panel needs
 * addShareView to have run first.
 */
#include "mall/ZQSharePanel.h"

#include "platform/core/Owner.h"
#include "platform/core/Url.h"
#include "platform/sdk/QQClient.h"
#include "platform/sdk/WeChatClient.h"
#include "platform/sdk/WeiboClient.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RemoteImageLoader.h"
#include "platform/ui/SharedHttpClient.h"
#include "shell/AppDelegate.h"
#include "shell/ZQUtils.h"
#include "shell/ZQViewController.h"

namespace {

double width() { return ZQUtils::GetScreeWidth(); }

} // namespace

ZQSharePanel::ZQSharePanel(ZQViewController& screen, double height) : screen_(screen), height_(height)
{
    // Buttons in the layout bound to this action name reach shareBtnClicked with their own tag.
    action("shareBtnClicked", [this](ui::Control& button) { shareBtnClicked(button.tag()); });
}

// Actions are owned through the screen's weak pointer, so they lapse once the screen is gone.
core::Owner ZQSharePanel::actionOwner() const { return screen_.weak_from_this(); }

void ZQSharePanel::addShareView()
{
    shareView_ = ui::Layout::load("ZQSharePanel", *this);
    // When the layout does not load, a bare view stands in, so the later frame and animation calls
    // still have a view; it has no buttons for titleButtons to find.
    if (!shareView_) {
        shareView_ = std::make_shared<ui::View>();
    }
    // Starts 100 points below the screen's bottom, out of sight until the first slide.
    shareView_->setFrame({0, ZQUtils::GetScreeHeight() + 100.0, width(), height_});
    screen_.view()->addSubview(shareView_);
    // Titles the buttons for any items set before the view existed.
    titleButtons();
}

void ZQSharePanel::setItems(std::array<ZQShareItem, 4> items)
{
    items_ = std::move(items);
    // Before addShareView there is no view, so titleButtons returns here and the titling happens
    // later in addShareView.
    titleButtons();
}

void ZQSharePanel::titleButtons()
{
    if (!shareView_) {
        return;
    }
    for (std::size_t i = 0; i < items_.size(); ++i) {
        // Tags 201 to 204 map to items 0 to 3. A missing tag, or a view that is not a button, is
        // skipped.
        auto* button = dynamic_cast<ui::Button*>(shareView_->viewWithTag(kFirstTag + static_cast<int>(i)));
        if (!button) {
            continue;
        }
        button->setTitle(titleFor(items_[i]), ui::ControlState::Normal);
        // Items default to Nothing, so all four buttons are hidden until setItems gives them
        // targets.
        button->setHidden(items_[i].target == ZQShareItem::Target::Nothing);
    }
}

std::string ZQSharePanel::titleFor(const ZQShareItem& item)
{
    using Target = ZQShareItem::Target;
    switch (item.target) {
    case Target::Nothing: return {};
    // Scene 1 is the timeline; any other scene is titled as a chat.
    case Target::WeChatMedia: return item.scene == 1 ? "朋友圈" : "微信好友";
    case Target::WeChatText: return "微信好友";
    case Target::Weibo: return "新浪微博";
    case Target::QZoneNews: return "QQ空间";
    case Target::QQText: return "QQ好友";
    case Target::TextMessage: return "短信";
    }
    return {};
}

// Puts the panel's top exactly at the view's bottom without animation.
void ZQSharePanel::moveBelowView() { shareView_->setFrame({0, screen_.view()->bounds().height(), width(), height_}); }

void ZQSharePanel::showShareView()
{
    auto& dim = *screen_.ctrlView();
    dim.setBackgroundColor(ui::Color::black().withAlpha(0.7));
    // The dimming view is raised before the panel, so the panel ends above it.
    screen_.view()->bringSubviewToFront(&dim);
    screen_.view()->bringSubviewToFront(shareView_.get());
    shown_ = true;
    // Aligns the panel's bottom with the view's bottom. For example, a view height of 667 and a
    // panel height of 120 give y 547.
    slideTo(screen_.view()->frame().height() - height_);
}

void ZQSharePanel::hideShareView()
{
    auto& dim = *screen_.ctrlView();
    dim.setBackgroundColor(ui::Color::clear());
    // Clearing the dimming view and sending it to the back stops it from covering the content.
    screen_.view()->sendSubviewToBack(&dim);
    shown_ = false;
    slideTo(screen_.view()->frame().height());
}

void ZQSharePanel::slideTo(double y)
{
    ui::Animation::animate(kSlideSeconds, screen_.weak_from_this(), [this, y] {
        shareView_->setFrame({0, y, width(), height_});
    });
}

void ZQSharePanel::shareBtnClicked(int tag)
{
    // For example, tag 203 gives index 2; tags outside 201 to 204 do nothing.
    const int index = tag - kFirstTag;
    if (index < 0 || index >= static_cast<int>(items_.size())) {
        return;
    }
    // The item is copied so that a setItems call made from willSend_ or during the send cannot
    // change what is sent.
    const ZQShareItem item = items_[static_cast<std::size_t>(index)];
    if (item.target == ZQShareItem::Target::Nothing) {
        return;
    }
    // Runs before the send starts, and so before any picture fetch.
    if (willSend_) {
        willSend_(tag);
    }
    send(item);
    // The panel stays up while the composer shows; textMessageFinished hides it later through the
    // screen's clearKeyboard.
    if (item.target != ZQShareItem::Target::TextMessage) {
        hideShareView();
    }
}

void ZQSharePanel::send(const ZQShareItem& item)
{
    using Target = ZQShareItem::Target;
    switch (item.target) {
    case Target::Nothing: return;
    case Target::WeChatMedia:
        // The item is captured by value because the send happens only after the fetch answers.
        withPicture(item.pictureURL, [this, item](const core::Data& picture) { sendWeChatMedia(item, picture); });
        return;
    case Target::WeChatText:
        // Without an application delegate, nothing is sent and nothing is shown.
        if (auto app = AppDelegate::shareAppDelegate()) {
            app->sendTextContent(item.text, item.scene);
        }
        return;
    case Target::Weibo:
        withPicture(item.pictureURL, [this, item](const core::Data& picture) { sendWeibo(item, picture); });
        return;
    case Target::QZoneNews:
        // A QQ client result code becomes an alert through messageForQQResult.
        handleSendResult(sdk::QQClient::shared()->sendNewsToQZone(item.link, item.title, item.text, item.pictureURL));
        return;
    case Target::QQText: handleSendResult(sdk::QQClient::shared()->sendTextToQQ(item.text)); return;
    case Target::TextMessage: sendTextMessage(item); return;
    }
}

void ZQSharePanel::sendWeChatMedia(const ZQShareItem& item, const core::Data& picture)
{
    (void)sdk::WeChatClient::shared()->sendMedia(item.title, item.text, picture, item.link, item.scene);
}

void ZQSharePanel::sendWeibo(const ZQShareItem& item, const core::Data& picture)
{
    const auto app = AppDelegate::shareAppDelegate();
    (void)sdk::WeiboClient::shared()->sendShare(item.text, picture, "all", app ? app->wbtoken() : std::string());
}

void ZQSharePanel::sendTextMessage(const ZQShareItem& item)
{
    auto composer = sdk::MessageComposer::shared();
    // A phone that cannot send texts still gets the failure toast and the panel hiding, as a
    // failed send would.
    if (!composer->canSendText()) {
        // A phone that cannot send texts ends as a failed message does.
        textMessageFinished(sdk::MessageComposer::Result::Failed);
        return;
    }
    // The completion runs only while the screen lives.
    auto finished = core::whileAlive(screen_.weak_from_this(),
                                     [this](sdk::MessageComposer::Result result) { textMessageFinished(result); });
    (void)composer->present(item.text, {}, std::move(finished));
}

void ZQSharePanel::textMessageFinished(sdk::MessageComposer::Result result)
{
    using Result = sdk::MessageComposer::Result;
    switch (result) {
    case Result::Cancelled: screen_.showText("发送取消"); break;
    case Result::Sent: screen_.showText("发送成功"); break;
    case Result::Failed: screen_.showText("发送失败"); break;
    }
    // The screen's clearKeyboard hides the panel, so keepsUpAfterTextMessage_ leaves it shown.
    if (!keepsUpAfterTextMessage_) {
        screen_.clearKeyboard();
    }
}

std::string ZQSharePanel::messageForQQResult(int code)
{
    // Codes without a case, 0 among them, map to an empty string, and no alert is shown. For
    // example, 4 gives the parameter-error text.
    switch (code) {
    case -1: return "发送失败";
    case 1: return "未安装手机QQ";
    case 2: return "API接口不支持";
    case 3:
    case 4:
    case 5: return "发送参数错误";
    case 6: return "App未注册";
    default: return {};
    }
}

void ZQSharePanel::handleSendResult(int code)
{
    const auto message = messageForQQResult(code);
    if (message.empty()) {
        return;
    }
    // An untitled alert with only a cancel button and no delegate.
    auto alert = std::make_shared<ui::AlertView>("", message, std::weak_ptr<ui::AlertViewDelegate>(), "取消");
    alert->show();
}

void ZQSharePanel::withPicture(const std::string& url, std::function<void(const core::Data& picture)> then)
{
    // An address that is not http or https, including an empty one, runs `then` at once with empty
    // data.
    if (!core::Url::isWebAddress(url)) {
        then({});
        return;
    }
    auto fetched =
        core::whileAlive(screen_.weak_from_this(), [then](int status, const std::string&, const std::string& body) {
            // A status outside 200 to 299 sends empty data; otherwise the body's bytes are copied
            // into the picture.
            then(status >= 200 && status < 300 ? core::Data(body.begin(), body.end()) : core::Data());
        });
    auto failed = core::whileAlive(screen_.weak_from_this(), [then](const net::Error&) { then({}); });
    // The download is capped by the remote image loader's size limit and by kPictureTimeoutMs,
    // which is 5000 ms.
    ui::sharedHttpClient().get(url, kPictureTimeoutMs, std::move(fetched), std::move(failed),
                               ui::RemoteImageLoader::kPictureLimit);
}
