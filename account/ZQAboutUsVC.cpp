/*
 * Shows the "关于我们" screen. The version label reads the app's version, and the layout's about text
 * is restyled in place with a screen-dependent font size and 5 points of line spacing.
 */
#include "account/ZQAboutUsVC.h"

#include "platform/ui/Screen.h"
#include "shell/ViewUtils.h"
#include "shell/ZQUtils.h"

#include <cmath>

namespace {

// Whether the screen has this many pixels across and down.
bool screenIs(double pixelsWide, double pixelsHigh)
{
    // Compares physical pixels, points times scale, both rounded; e.g. 375 x 667 points at scale 2
    // is 750 x 1334.
    const auto& screen = ui::Screen::main();
    const auto bounds = screen.bounds();
    return std::lround(bounds.width() * screen.scale()) == std::lround(pixelsWide) &&
           std::lround(bounds.height() * screen.scale()) == std::lround(pixelsHigh);
}

} // namespace

ZQAboutUsVC::ZQAboutUsVC() : ZQViewController("ZQAboutUsVC")
{
    outlet("aboutTextView", aboutTextView_);
    outlet("versionNumberLabel", versionNumberLabel_);
}

double ZQAboutUsVC::aboutFontSize() { return screenIs(750, 1334) || screenIs(1242, 2208) ? 20 : 14; }

void ZQAboutUsVC::viewDidLoad()
{
    ZQViewController::viewDidLoad();
    setTitle("关于我们");
    if (auto* version = versionNumberLabel()) {
        version->setText("当前版本号：" + ZQUtils::appVersion() + " ");
    }
    auto* about = aboutTextView();
    if (!about) {
        return;
    }
    // The text view is made transparent and read-only before its text is restyled.
    about->setBackgroundColor(ui::Color::clear());
    about->setEditable(false);
    // The layout's own text is kept and only set again as attributed text in the chosen size.
    about->setAttributedText(ViewUtils::spacedText(about->text(), ui::Font::system(aboutFontSize()), kLineSpacing));
}
