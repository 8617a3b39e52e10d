/*
 * Keeps one process-wide screen; its application frame gives up the status bar's height at the top
 * while the bar shows.
 */
#include "platform/ui/Screen.h"

#include "platform/ui/Application.h"

namespace ui {

Screen& Screen::main()
{
    static Screen screen;
    return screen;
}

Rect Screen::applicationFrame() const
{
    // At 375x667 with the bar showing, this gives {0, 20, 375, 647}.
    const double top = Application::shared().isStatusBarHidden() ? 0 : kStatusBarHeight;
    return {0, top, size_.width, size_.height - top};
}

void Screen::reset()
{
    size_ = {375, 667};
    scale_ = 2;
}

} // namespace ui
