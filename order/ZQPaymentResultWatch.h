#pragma once

#include <functional>
#include <memory>

namespace ui {
class ViewController;
}

// Whether a payment has ended since a screen last looked: a screen that
// shows an order's state (the order detail, the order list) asks the
// service again after one, since the payment may have changed the order.
//
// A payment ends for the order screens wherever the person stands: when a
// payment client answers (Alipay in place or by its return to the app,
// "alipaycallback"; the UnionPay plug-in), when the bank's page says the
// payment is done or is left, and when a result page opens. None of these
// roads needs the payment screen that started the payment to be there.
class ZQPaymentResultWatch {
public:
    // Posted when a payment has ended.
    static constexpr const char* kPaymentEnded = "ZQPaymentEnded";
    // Posted by the shell when the Alipay client returns to the app with a result.
    static constexpr const char* kAlipayReturned = "alipaycallback";

    using Refresh = std::function<void()>;

    // A payment has ended, paid or not, whatever screen stands.
    static void paymentEnded();

    // From the screen's loading on: an ended payment is noted while the
    // screen lives, and `refresh` runs once for it, as soon as the app has
    // handled the answer when the screen is on screen then, else when it
    // next appears (screenAppears).
    void follow(const std::shared_ptr<ui::ViewController>& screen, Refresh refresh);

    // The screen appears: it refreshes when a payment has ended since it
    // last did.
    void screenAppears();

private:
    void heard();

    std::weak_ptr<ui::ViewController> screen_;
    Refresh refresh_;
    bool ended_ = false;
};
