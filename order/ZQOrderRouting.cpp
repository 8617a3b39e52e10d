#include "order/ZQOrderRouting.h"

#include "mall/ZQShangeChengNoVC.h"
#include "mall/ZQshangchengOrderVC.h"
#include "order/ZQOrderDetailVC.h"
#include "order/ZQOrderFinishDetailVC.h"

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
    case Screen::MallOrderUnpaid: screen = std::make_shared<ZQShangeChengNoVC>(); break;
    case Screen::MallOrderPaid: screen = std::make_shared<ZQshangchengOrderVC>(); break;
    }
    if (screen) {
        screen->setSafeOrderID(safeOrderID);
        screen->setShareBaidu(shareBaidu);
    }
    return screen;
}
