#include "app/launch/ZentivoApp.h"

#include "account/ZQSetingVC.h"
#include "mall/ZQBuyServiceListVC.h"
#include "mall/ZQWebViewCtrl.h"
#include "order/ZQOrderRouting.h"
#include "quote/ZQNav0ViewController.h"
#include "shell/AppDelegate.h"
#include "shell/ZQAppScreens.h"

namespace {

// The web page of a pushed address: shareable, titled by the page, closed
// by its arrow as the presentation it is.
ui::ViewControllerPtr pushedWebPage(const std::string& url)
{
    auto page = std::make_shared<ZQWebViewCtrl>();
    page->setUrl(url);
    page->setShareHide(false);
    page->setShareBool(true);
    page->setShareBaidu(true);
    page->hidesBottomBarWhenPushed = true;
    return page;
}

// The screen of a pushed order, by the order routing.
ui::ViewControllerPtr pushedOrderScreen(const ZQOrderShowData& answer, const std::string& safeOrderID)
{
    const auto route = ZQOrderRouting::route(answer);
    return ZQOrderRouting::makeScreen(route, safeOrderID, true);
}

} // namespace

void ZentivoApp::registerAll()
{
    auto& screens = ZQAppScreens::current();
    screens.firstTabRoot = [] { return std::make_shared<ZQNav0ViewController>(); };
    screens.mallTabRoot = [] { return std::make_shared<ZQBuyServiceListVC>(); };
    screens.mineTabRoot = [] { return std::make_shared<ZQSetingVC>(); };
    screens.pushWebPage = pushedWebPage;
    screens.pushOrderScreen = pushedOrderScreen;
    AppDelegate::registerClass();
}
