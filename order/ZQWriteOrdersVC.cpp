#include "order/ZQWriteOrdersVC.h"

#include "account/ZQMyLocationVC.h"
#include "api/ZQUserInfoAD.h"

void ZQWriteOrdersVC::viewDidLoad()
{
    ZQViewController::viewDidLoad();
    writeOrderHttp_ = ZQWriteOrderHttp::create();
    setTitle("填写订单");
}

void ZQWriteOrdersVC::requestData()
{
    writeOrderHttp_->parameter()->setToken(ZQUserInfoAD::defaultUserInfoAD().userZQToken());
    send(writeOrderHttp_, {.valid = [this](ZQWriteOrderHttp& answered) { AddrID = answered.resultModel()->AddrID(); }});
}

void ZQWriteOrdersVC::pickAddress()
{
    auto list = std::make_shared<ZQMyLocationVC>();
    list->setIsWriteOrderCell(true);
    list->setChangLocationBlock(core::whileAlive(weak_from_this(), [this](const ListDara& address) {
        if (auto picked = std::dynamic_pointer_cast<ListDara>(address.copy())) {
            blockOrderData = picked;
        }
        AddrID = address.AddrID();
    }));
    pushNewViewController(list);
}

void ZQWriteOrdersVC::addOrderAction()
{
    auto list = std::make_shared<ZQMyLocationVC>();
    list->setIsWriteOrders(true);
    list->setAddLocationBlock(whileAlive(&ZQWriteOrdersVC::requestData));
    pushNewViewController(list);
}
