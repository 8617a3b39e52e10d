/*
 * Runs the "意见反馈" screen. The layout's text is cleared on the first edit, and the text is capped
 * at 200 UTF-16 units. The "提交" bar button sends the content once at a time. After a valid answer
 * the screen shows success and pops to the navigation root after a delay; the layout's button
 * calls the service phone.
 */
#include "account/ZQFeedbackVC.h"

#include "api/ZQUserInfoAD.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/core/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"

ZQFeedbackVC::ZQFeedbackVC() : ZQViewController("ZQFeedbackVC")
{
    outlet("titleTextView", titleTextView_);
    action("callPhone", [this](ui::Control&) { callPhone(); });
}

void ZQFeedbackVC::viewDidLoad()
{
    ZQViewController::viewDidLoad();
    setTitle("意见反馈");
    view()->setBackgroundColor(ui::Color::rgb(240, 241, 241));
    auto submit = std::make_shared<ui::Button>(ui::Button::Type::Custom, ui::Rect(0, 0, 50, 30));
    submit->setTitle("提交", ui::ControlState::Normal);
    submit->setTitleColor(ui::Color::rgb(51, 51, 51), ui::ControlState::Normal);
    submit->setTitleFont(ui::Font::system(16));
    submit->setBackgroundColor(ui::Color::clear());
    addAction(*submit, &ZQFeedbackVC::rightNavAction);
    navigationItem().setRightBarButtonItem(std::make_shared<ui::BarButtonItem>(submit));
    if (auto* text = titleTextView()) {
        text->setDelegate(as<ui::TextViewDelegate>());
    }
}

void ZQFeedbackVC::textViewDidBeginEditing(ui::TextView& view)
{
    // Only the first edit clears the layout's text; isEdit_ also tells requestGoodsList that the
    // member typed.
    if (isEdit_) {
        return;
    }
    isEdit_ = true;
    view.setText("");
}

bool ZQFeedbackVC::textViewShouldChangeText(ui::TextView& view, ui::TextRange range, const std::string& replacement)
{
    // The text after the change is measured: e.g. 198 units plus 5 pasted make 203, so the change
    // is refused and the view gets the first 200.
    const std::string result = ui::replaceRange(view.text(), range, replacement);
    if (core::text::utf16Length(result) <= kMaxUnits) {
        return true;
    }
    // A longer text, typed or pasted, keeps its first 200 UTF-16 units; a
    // character that the cut would split is left out.
    view.setText(core::text::utf16Prefix(result, kMaxUnits));
    return false;
}

void ZQFeedbackVC::rightNavAction()
{
    if (auto* text = titleTextView()) {
        text->resignFirstResponder();
    }
    requestGoodsList();
}

void ZQFeedbackVC::requestGoodsList()
{
    auto* text = titleTextView();
    // Untouched text, or text emptied again, counts as no content.
    if (!isEdit_ || !text || text->text().empty()) {
        showText("请输入反馈内容!");
        return;
    }
    // One remark at a time: a second tap while it goes out sends nothing.
    if (sending_) {
        return;
    }
    // sending_ is cleared after an invalid or failed answer so that a retry can go out; after
    // success it stays set.
    sending_ = true;
    auto& sentRemark = *feedBackHttp_->parameter();
    sentRemark.setContent(core::Value(text->text()));
    // The token is read from the stored user info at send time.
    sentRemark.setToken(ZQUserInfoAD::defaultUserInfoAD().userZQToken());
    send(feedBackHttp_, {.spinner = "加载中...",
                         .valid = [this](ZQFeedBackHttp&) { sent(); },
                         .invalid = [this](ZQFeedBackHttp&) { sending_ = false; },
                         .failed = [this](const net::Error&) { sending_ = false; }});
}

void ZQFeedbackVC::sent()
{
    showText("提交成功");
    // The pop runs after the delay only while this screen is still alive.
    core::RunLoop::main().postAfter(kReturnDelayMs, weak_from_this(), [this] { delayMethod(); });
}

void ZQFeedbackVC::delayMethod()
{
    if (auto* navigation = navigationController()) {
        navigation->popToRootViewControllerAnimated(true);
    }
}

// Dials the configured service phone.
void ZQFeedbackVC::callPhone() { ui::Application::shared().openURL("tel:" + core::Settings::current().servicePhone); }
