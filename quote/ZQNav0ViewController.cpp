/*
 * Keeps the workbench and quick quote screens as hidden children of this view, each made once on
 * first request. Switching hides one child's view and shows the other's. Showing a child sets the
 * screen title and the navigation controller's tab title and pictures. The "我要报价" bar button is
 * made with the workbench and is visible only while the workbench shows.
 */
#include "quote/ZQNav0ViewController.h"

#include "platform/ui/NavigationController.h"
#include "shell/ZQTabItem.h"

namespace {

constexpr const char* kGongZuoTai = "工作台";
constexpr const char* kCheXian = "途沃车险";

} // namespace

void ZQNav0ViewController::showGongZuoTai()
{
    // Made on the first request; later calls reuse the same child.
    if (!gongZuoTaiVC_) {
        makeGongZuoTai();
    }
    // Also for a workbench that siteUI made without its button.
    if (!btn_) {
        siteNavigation();
    }
    // The quick quote may not exist yet, so its pointer may be null and show then skips hiding it.
    show({kGongZuoTai, "home_normal", "home"}, *gongZuoTaiVC_, quotedPricesVC_.get());
}

void ZQNav0ViewController::showCheXian()
{
    if (!quotedPricesVC_) {
        makeCheXian();
    }
    // Likewise the workbench pointer may be null if it was never made.
    show({kCheXian, "baojia", "baojia_selected"}, *quotedPricesVC_, gongZuoTaiVC_.get());
}

void ZQNav0ViewController::gongZuoTaiRefreshData()
{
    if (gongZuoTaiVC_) {
        gongZuoTaiVC_->refreshData();
    }
}

void ZQNav0ViewController::siteNavigation()
{
    btn_ = std::make_shared<ui::Button>(ui::Button::Type::Custom, ui::Rect(0, 0, 70, 50));
    btn_->setTitle("我要报价", ui::ControlState::Normal);
    btn_->setTitleFont(ui::Font::system(14));
    btn_->setTitleColor(ui::Color::rgb(235, 91, 38), ui::ControlState::Normal);
    // The target is the workbench, and the action reaches it through a raw pointer. It therefore
    // depends on gongZuoTaiVC_, which holds the workbench for this screen's life. It fires on
    // touch down.
    btn_->addTarget(
        gongZuoTaiVC_, [workbench = gongZuoTaiVC_.get()](ui::Control&) { workbench->siteRightAction(); },
        ui::TouchDown);
    navigationItem().setRightBarButtonItem(std::make_shared<ui::BarButtonItem>(btn_));
}

void ZQNav0ViewController::siteUI()
{
    // Makes only what is missing and leaves both children hidden.
    if (!gongZuoTaiVC_) {
        makeGongZuoTai();
    }
    if (!quotedPricesVC_) {
        makeCheXian();
    }
}

void ZQNav0ViewController::makeGongZuoTai()
{
    gongZuoTaiVC_ = std::make_shared<ZQCheXianJQVC>();
    gongZuoTaiVC_->setTitle(kGongZuoTai);
    addHiddenChild(gongZuoTaiVC_);
}

void ZQNav0ViewController::makeCheXian()
{
    quotedPricesVC_ = std::make_shared<ZQCheXianFastVC>();
    quotedPricesVC_->setTitle(kCheXian);
    addHiddenChild(quotedPricesVC_);
}

void ZQNav0ViewController::addHiddenChild(const ui::ViewControllerPtr& child)
{
    // The child's view fills this view's bounds and starts hidden; only show reveals it.
    ui::View* own = view();
    child->view()->setFrame(own->bounds());
    child->view()->setHidden(true);
    own->addSubview(child->sharedView());
    addChildViewController(child);
}

void ZQNav0ViewController::show(const Shown& shown, ZQViewController& child, ZQViewController* other)
{
    // A child already visible is left alone, so repeating a switch does not reset titles or
    // pictures.
    if (!child.view()->isHidden()) {
        return;
    }
    setTitle(shown.title);
    if (auto* navigation = navigationController()) {
        auto& item = navigation->tabBarItem();
        ZQTabItem::setImages(item, shown.image, shown.selectedImage);
        item.setTitle(shown.title);
    }
    if (btn_) {
        // Hidden unless the workbench is the child being shown; for example, showCheXian hides it.
        btn_->setHidden(&child != gongZuoTaiVC_.get());
    }
    child.view()->setHidden(false);
    if (other) {
        other->view()->setHidden(true);
    }
}
