#pragma once

#include "api/endpoints/ZQOrderShowHttp.h"
#include "platform/core/Value.h"
#include "platform/ui/ViewController.h"

#include <functional>
#include <memory>
#include <string>

// The push channel and the received pushes: the device token and the
// channel bind go to the push library and the session store; a push of
// type 3 presents the in-app web page on its address, one of type 2 (with
// a member logged in) looks the order up and presents the screen the
// order routing chooses. Each lookup has its own endpoint object, so its
// answer and the order id it opens belong to the push that asked. A screen
// that cannot be presented yet (the first-launch guide holds the window)
// waits until presentWaiting(); one that comes while the UnionPay plug-in
// is in front is presented once the plug-in goes.
class ZQPushRoad final : public std::enable_shared_from_this<ZQPushRoad> {
public:
    // The screen to present from (the selected tab's), or null while the
    // tab bar is not in the window.
    using Presenter = std::function<ui::ViewController*()>;

    static constexpr int kTypeOrder = 2;
    static constexpr int kTypeWebPage = 3;

    explicit ZQPushRoad(Presenter presenter);

    void didRegisterForRemoteNotificationsWithDeviceToken(const core::Data& token);
    // The push library's answer to a method ("bind" stores the push ids).
    void onMethod(const std::string& method, const core::DictionaryPtr& response);
    void didReceiveRemoteNotification(const core::Value& payload);
    // Looks the order up with a fresh endpoint object, which becomes
    // `orderShowHttp`; no overlay, and nothing shows when it fails.
    void requestShow(const std::string& safeOrderID);
    // Presents the screen of the first push that came while nothing could
    // present it, once the tab bar is in the window.
    void presentWaiting();

    [[nodiscard]] const std::shared_ptr<ZQOrderShowHttp>& orderShowHttp() const { return orderShowHttp_; }

private:
    void present(ui::ViewControllerPtr screen);

    Presenter presenter_;
    ui::ViewControllerPtr waiting_;
    std::shared_ptr<ZQOrderShowHttp> orderShowHttp_ = ZQOrderShowHttp::create();
};
