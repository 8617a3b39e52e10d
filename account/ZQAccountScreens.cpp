/*
 * Registers the settings screen as the factory for the "我的" tab's root.
 */
#include "account/ZQAccountScreens.h"

#include "account/ZQSetingVC.h"
#include "shell/ZQAppScreens.h"

void ZQAccountScreens::install()
{
    ZQAppScreens::current().mineTabRoot = [] { return std::make_shared<ZQSetingVC>(); };
}
