/*
 * Plugs the first tab's root maker into the app's shared screen table.
 */
#include "quote/ZQQuoteScreens.h"

#include "quote/ZQNav0ViewController.h"
#include "shell/ZQAppScreens.h"

void ZQQuoteScreens::install()
{
    ZQAppScreens::current().firstTabRoot = [] { return std::make_shared<ZQNav0ViewController>(); };
}
