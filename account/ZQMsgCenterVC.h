#pragma once

#include "shell/ZQBaseTableViewController.h"

// The member's messages "我的消息".
class ZQMsgCenterVC : public ZQBaseTableViewController {
public:
    ZQMsgCenterVC() { setTitle("我的消息"); }
    [[nodiscard]] std::string className() const override { return "ZQMsgCenterVC"; }
};
