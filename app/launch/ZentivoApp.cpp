#include "app/launch/ZentivoApp.h"

#include "account/ZQAccountScreens.h"
#include "mall/ZQMallScreens.h"
#include "order/ZQOrderScreens.h"
#include "quote/ZQQuoteScreens.h"
#include "shell/AppDelegate.h"

void ZentivoApp::registerAll()
{
    ZQQuoteScreens::install();
    ZQOrderScreens::install();
    ZQAccountScreens::install();
    ZQMallScreens::install();
    AppDelegate::registerClass();
}
