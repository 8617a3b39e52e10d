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

void ZQBaoXianHeaderVC::hideArrows()
{
    jiantouImage()->setHidden(true);
    jiatouXiaImage()->setHidden(true);
}

std::shared_ptr<ZQBaoXianHeaderVC> ZQBaoXianHeaderVC::titled(const std::string& title)
{
    auto header = std::make_shared<ZQBaoXianHeaderVC>();
    header->nameLB()->setText(title);
    header->hideArrows();
    return header;
}
