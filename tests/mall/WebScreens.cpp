/*
 * Builds the screen on a URL as its opener would: the activity screen with its address and
 * activity flag, or the in-app screen titled "活动"; both hide the tab bar.
 */
#include "tests/mall/WebScreens.h"

#include "mall/ZQActiviesVC.h"
#include "mall/ZQWebViewCtrl.h"

namespace malltest {

std::shared_ptr<ZQWebPageVC> makeWebScreen(WebScreen screen, const std::string& url)
{
    if (screen == WebScreen::Activity) {
        auto page = std::make_shared<ZQActiviesVC>();
        page->setWebString(url);
        page->setHasActivity("1");
        page->hidesBottomBarWhenPushed = true;
        return page;
    }
    auto page = std::make_shared<ZQWebViewCtrl>();
    page->setUrl(url);
    page->setHeadline("活动");
    page->hidesBottomBarWhenPushed = true;
    return page;
}

} // namespace malltest
