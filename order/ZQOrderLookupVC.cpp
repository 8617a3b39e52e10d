#include "order/ZQOrderLookupVC.h"

void ZQOrderLookupVC::viewDidLoad()
{
    ZQPushTargetVC::viewDidLoad();
    setTitle("订单详情");
}
