#pragma once

#include "shell/ZQViewController.h"

// The root screen of the first tab as the start-up sees it: it shows the
// agent workbench or the quick quote, and reloads the workbench after an
// agent check. The quotation folder provides the screen.
class ZQFirstTabRoot : public ZQViewController {
public:
    using ZQViewController::ZQViewController;

    virtual void showGongZuoTai() = 0;
    virtual void showCheXian() = 0;
    virtual void gongZuoTaiRefreshData() = 0;
};
