#include "order/ZQOrderRouting.h"

#include "order/ZQOrderDetailVC.h"
#include "order/ZQOrderFinishDetailVC.h"

namespace {

struct MallOrderScreens {
    ZQOrderRouting::Factory unpaid;
    ZQOrderRouting::Factory paid;
};

MallOrderScreens& mallOrderScreens()
{
    static MallOrderScreens screens;
    return screens;
}

std::shared_ptr<ZQOrderLookupVC> make(const ZQOrderRouting::Factory& factory)
{
    return factory ? factory() : nullptr;
}

} // namespace

ZQOrderRouting::Route ZQOrderRouting::route(const ZQOrderShowData& answer, Form form)
{
    const bool mallType = answer.Type().intValue() == 2;
    switch (answer.Status().intValue()) {
    case 1: return {Screen::OrderDetail, "1"};
    case 2: return {Screen::OrderDetail, "2"};
    case 3: {
        const bool mallOrder = form == Form::Push ? !core::isEmptyValue(answer.valueForKey("OakProduct")) : mallType;
        return mallOrder ? Route{Screen::MallOrderUnpaid, {}} : Route{Screen::OrderDetail, "3"};
    }
    case 4: return {mallType ? Screen::MallOrderPaid : Screen::OrderFinishDetail, {}};
    case 5: return mallType ? Route{Screen::MallOrderUnpaid, {}} : Route{Screen::OrderDetail, "5"};
    default: return {};
    }
}

void ZQOrderRouting::setMallOrderScreens(Factory unpaid, Factory paid)
{
    mallOrderScreens() = {std::move(unpaid), std::move(paid)};
}

std::shared_ptr<ZQOrderLookupVC> ZQOrderRouting::makeScreen(const Route& route, const std::string& safeOrderID,
                                                            bool shareBaidu)
{
    std::shared_ptr<ZQOrderLookupVC> screen;
    switch (route.screen) {
    case Screen::None: return nullptr;
    case Screen::OrderDetail: {
        auto detail = std::make_shared<ZQOrderDetailVC>();
        detail->setType(route.type);
        screen = detail;
        break;
    }
    case Screen::OrderFinishDetail: screen = std::make_shared<ZQOrderFinishDetailVC>(); break;
    case Screen::MallOrderUnpaid: screen = make(mallOrderScreens().unpaid); break;
    case Screen::MallOrderPaid: screen = make(mallOrderScreens().paid); break;
    }
    if (screen) {
        screen->setSafeOrderID(safeOrderID);
        screen->setShareBaidu(shareBaidu);
    }
    return screen;
}
