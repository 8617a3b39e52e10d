#pragma once

#include "platform/core/Value.h"

#include <string>

namespace ui {

class Application;

// The app's delegate, made by class name at process entry and kept by the
// application for the life of the process. Every call defaults to nothing.
class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;

    virtual bool didFinishLaunchingWithOptions(Application& application, const core::Value& options);
    virtual void applicationWillResignActive(Application& application);
    virtual void applicationDidEnterBackground(Application& application);
    virtual void applicationWillEnterForeground(Application& application);
    virtual void applicationDidBecomeActive(Application& application);
    virtual void applicationWillTerminate(Application& application);
    // A call-back URL from another app; true when handled.
    virtual bool openURL(Application& application, const std::string& url, const std::string& sourceApplication,
                         const core::Value& annotation);
    virtual void didRegisterUserNotificationSettings(Application& application, int types);
    virtual void didRegisterForRemoteNotificationsWithDeviceToken(Application& application,
                                                                  const core::Data& token);
    virtual void didFailToRegisterForRemoteNotifications(Application& application, const std::string& error);
    virtual void didReceiveRemoteNotification(Application& application, const core::Value& userInfo);
};

} // namespace ui
