/*
 * Fills the app's screen factories with the mall's screens. These are the second tab's root, a
 * builder for a pushed web page with sharing shown, and the two mall-order screens registered with
 * the order routing. Each factory makes a new controller on every call.
 */
#include "mall/ZQMallScreens.h"

#include "mall/ZQBuyServiceListVC.h"
#include "mall/ZQShangeChengNoVC.h"
#include "mall/ZQWebViewCtrl.h"
#include "mall/ZQshangchengOrderVC.h"
#include "order/ZQOrderRouting.h"
#include "shell/ZQAppScreens.h"

void ZQMallScreens::install()
{
    auto& screens = ZQAppScreens::current();
    screens.mallTabRoot = [] { return std::make_shared<ZQBuyServiceListVC>(); };
    screens.pushWebPage = [](const std::string& url) {
        auto page = std::make_shared<ZQWebViewCtrl>();
        page->setUrl(url);
        page->setShareHide(false);
        page->setShareBool(true);
        page->setShareBaidu(true);
        page->hidesBottomBarWhenPushed = true;
        return page;
    };
    // ZQShangeChengNoVC is passed first and ZQshangchengOrderVC second, in the order
    // setMallOrderScreens takes them.
    ZQOrderRouting::setMallOrderScreens([] { return std::make_shared<ZQShangeChengNoVC>(); },
                                        [] { return std::make_shared<ZQshangchengOrderVC>(); });
}
