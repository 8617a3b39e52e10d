/*
 * Registers with the app's screens the hook that routes an order lookup's answer and builds its
 * screen with the share flag on.
 */
#include "order/ZQOrderScreens.h"

#include "order/ZQOrderRouting.h"
#include "shell/ZQAppScreens.h"

void ZQOrderScreens::install()
{
    ZQAppScreens::current().pushOrderScreen = [](const ZQOrderShowData& answer, const std::string& safeOrderID) {
        const auto route = ZQOrderRouting::route(answer, ZQOrderRouting::Form::Push);
        return std::static_pointer_cast<ui::ViewController>(ZQOrderRouting::makeScreen(route, safeOrderID, true));
    };
}
