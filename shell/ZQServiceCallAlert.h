#pragma once

#include "platform/core/Owner.h"

// The call to customer service that a screen's phone button offers: the
// alert "提示" asking "是否拨打" with the number, "取消" and "确定"; "确定"
// opens the number's "tel://" address while the screen (`owner`) lives.
// One such alert at a time: asked again while one shows or waits in line
// (a page that calls the phone in a loop), nothing more is shown.
class ZQServiceCallAlert {
public:
    ZQServiceCallAlert() = delete;

    static void show(core::Owner owner);
    // Whether the alert shows or waits in line now.
    [[nodiscard]] static bool isUp();
};
