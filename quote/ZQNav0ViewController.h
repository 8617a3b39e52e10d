#pragma once

#include "platform/ui/Button.h"
#include "quote/ZQCheXianFastVC.h"
#include "quote/ZQCheXianJQVC.h"
#include "shell/ZQFirstTabRoot.h"

#include <memory>

// The root screen of the first tab: it holds the agent workbench and the
// quick quote as child screens and shows exactly one of them, with that
// child's title on the screen and on the tab. A child made once lives as
// long as this screen; switching only hides and shows the views.
class ZQNav0ViewController : public ZQFirstTabRoot {
public:
    ZQNav0ViewController() : ZQFirstTabRoot("ZQNav0ViewController") {}
    [[nodiscard]] std::string className() const override { return "ZQNav0ViewController"; }

    void showGongZuoTai() override;
    void showCheXian() override;
    void gongZuoTaiRefreshData() override;
    // The "我要报价" bar button, made with the workbench.
    void siteNavigation();
    // Makes whichever child does not exist yet, both hidden; shows neither
    // and makes no bar button. The start-up does not call it.
    void siteUI();

    [[nodiscard]] const std::shared_ptr<ZQCheXianJQVC>& gongZuoTaiVC() const { return gongZuoTaiVC_; }
    [[nodiscard]] const std::shared_ptr<ZQCheXianFastVC>& quotedPricesVC() const { return quotedPricesVC_; }
    [[nodiscard]] const std::shared_ptr<ui::Button>& btn() const { return btn_; }

private:
    struct Shown {
        const char* title;
        const char* image;
        const char* selectedImage;
    };

    void makeGongZuoTai();
    void makeCheXian();
    void addHiddenChild(const ui::ViewControllerPtr& child);
    // Titles and tab pictures of the child now shown, and its view.
    void show(const Shown& shown, ZQViewController& child, ZQViewController* other);

    std::shared_ptr<ZQCheXianJQVC> gongZuoTaiVC_;
    std::shared_ptr<ZQCheXianFastVC> quotedPricesVC_;
    std::shared_ptr<ui::Button> btn_;
};
