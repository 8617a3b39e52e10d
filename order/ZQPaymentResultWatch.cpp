#include "order/ZQPaymentResultWatch.h"

#include "platform/core/NotificationCenter.h"
#include "platform/core/Owner.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/ViewController.h"

void ZQPaymentResultWatch::paymentEnded() { core::NotificationCenter::defaultCenter().post(kPaymentEnded); }

void ZQPaymentResultWatch::follow(const std::shared_ptr<ui::ViewController>& screen, Refresh refresh)
{
    screen_ = screen;
    refresh_ = std::move(refresh);
    // The watch is the screen's: it lives while the screen does.
    auto& center = core::NotificationCenter::defaultCenter();
    for (const char* name : {kPaymentEnded, kAlipayReturned}) {
        center.addObserver(name, screen_, [this](const core::Notification&) { heard(); });
    }
}

void ZQPaymentResultWatch::heard()
{
    ended_ = true;
    // Once the app has done with the answer: a result page it opens over
    // the screen covers it, and the screen asks when it appears again.
    core::RunLoop::main().post(core::whileAlive(screen_, [this] {
        const auto screen = screen_.lock();
        if (screen && screen->isOnScreen()) {
            screenAppears();
        }
    }));
}

void ZQPaymentResultWatch::screenAppears()
{
    if (!ended_ || !refresh_) {
        return;
    }
    ended_ = false;
    refresh_();
}
