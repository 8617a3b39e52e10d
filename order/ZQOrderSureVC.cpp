#include "order/ZQOrderSureVC.h"

void ZQOrderSureVC::viewDidLoad()
{
    ZQViewController::viewDidLoad();
    setTitle("确认订单");
}

void ZQOrderSureVC::setData(const std::shared_ptr<ZQOrderShowData>& data)
{
    data_ = data ? std::static_pointer_cast<ZQOrderShowData>(data->copy()) : ZQOrderShowData::create();
}
