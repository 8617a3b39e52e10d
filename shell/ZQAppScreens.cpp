#include "shell/ZQAppScreens.h"

ZQAppScreens& ZQAppScreens::current()
{
    static ZQAppScreens screens;
    return screens;
}
