#include "order/ZQBaoXianHeaderVC.h"

ZQBaoXianHeaderVC::ZQBaoXianHeaderVC()
{
    outlet("nameLB", nameLB_);
    outlet("huodonLB", huodonLB_);
    outlet("grayLB", grayLB_);
    outlet("jiantouImage", jiantouImage_);
    outlet("jiatouXiaImage", jiatouXiaImage_);
    loadLayout("ZQBaoXianHeaderVC");
}

void ZQBaoXianHeaderVC::showUnfolded(bool unfolded)
{
    jiatouXiaImage()->setHidden(!unfolded);
    jiantouImage()->setHidden(unfolded);
}
