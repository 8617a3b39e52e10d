/*
 * Shows a share's result as an untitled alert with one button, put off while the UnionPay plug-in
 * has a payment pending, and maps share result codes to their texts.
 */
#include "shell/ZQShareResultAlert.h"

#include "platform/sdk/UnionPayClient.h"
#include "platform/ui/AlertView.h"

void ZQShareResultAlert::show(const std::string& message)
{
    // The UnionPay plug-in in front keeps it until the plug-in goes.
    auto plugIn = sdk::UnionPayClient::shared();
    if (plugIn->hasPendingPayment()) {
        // Re-enters show() after the payment, so the check runs again if another payment is
        // pending by then.
        plugIn->afterPayment([message] { show(message); });
        return;
    }
    auto alert = std::make_shared<ui::AlertView>("", message, std::weak_ptr<ui::AlertViewDelegate>(), "确定");
    alert->show();
}

std::string ZQShareResultAlert::messageForCode(int code, bool knowsRefusal)
{
    if (code == 0) {
        return "分享成功";
    }
    if (knowsRefusal && code == -4) {
        return "分享被拒";
    }
    return "分享失败";
}
