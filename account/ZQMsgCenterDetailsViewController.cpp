/*
 * Shows one notice read-only. viewDidLoad puts the title and time set by the opener into their
 * labels, and the content, with line spacing, into a non-editable text view whose height is then
 * fitted to the text.
 */
#include "account/ZQMsgCenterDetailsViewController.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/TextMeasure.h"
#include "shell/ViewUtils.h"

namespace {

// The height the content is measured in grows by this much per line, for
// the spacing between the lines.
constexpr double kMeasuredLine = 21.5;
constexpr double kExtraPerLine = 18;

} // namespace

ZQMsgCenterDetailsViewController::ZQMsgCenterDetailsViewController()
    : ui::ViewController("ZQMsgCenterDetailsViewController")
{
    setTitle("消息详情");
    outlet("nameLabel", nameLabel_);
    outlet("timeLabel", timeLabel_);
    outlet("textView", textView_);
}

void ZQMsgCenterDetailsViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    if (auto* navigation = navigationController()) {
        navigation->navigationBar().setTranslucent(false);
    }
    if (auto* name = nameLabel()) {
        name->setText(discountStr_);
    }
    if (auto* time = timeLabel()) {
        time->setText(timeStr_);
    }
    auto* text = textView();
    // Without the text view there is nothing to fill or size, so the rest is skipped.
    if (!text) {
        return;
    }
    text->setAttributedText(
        ViewUtils::spacedText(contentStr_, ui::Font::system(14), kLineSpacing, ui::Color::rgb(98, 103, 108)));
    text->setBackgroundColor(ui::Color::clear());
    text->setEditable(false);
    ui::Rect frame = text->frame();
    const double needed = ui::textmeasure::boundingSize(contentStr_, ui::Font::system(12), {frame.width(), 0}).height;
    // Example: a measured height of 43 gives 43 / 21.5 + 1 = 3 lines of spacing, so the frame is
    // 43 + 3 × 18 = 97 high.
    frame.size.height = needed + (needed / kMeasuredLine + 1) * kExtraPerLine;
    text->setFrame(frame);
}
