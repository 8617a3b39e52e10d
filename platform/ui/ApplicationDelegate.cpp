/*
 * Gives every delegate callback a do-nothing default, so a subclass overrides only the calls it
 * needs.
 */
#include "platform/ui/ApplicationDelegate.h"

namespace ui {

// Launch succeeds by default; an override returning false makes Application::launch report
// failure.
bool ApplicationDelegate::didFinishLaunchingWithOptions(Application&, const core::Value&) { return true; }
void ApplicationDelegate::applicationWillResignActive(Application&) {}
void ApplicationDelegate::applicationDidEnterBackground(Application&) {}
void ApplicationDelegate::applicationWillEnterForeground(Application&) {}
void ApplicationDelegate::applicationDidBecomeActive(Application&) {}
void ApplicationDelegate::applicationWillTerminate(Application&) {}
bool ApplicationDelegate::openURL(Application&, const std::string&, const std::string&, const core::Value&)
{
    // An incoming URL counts as unhandled unless overridden, so handleIncomingURL answers false.
    return false;
}
void ApplicationDelegate::didRegisterUserNotificationSettings(Application&, int) {}
void ApplicationDelegate::didRegisterForRemoteNotificationsWithDeviceToken(Application&, const core::Data&) {}
void ApplicationDelegate::didFailToRegisterForRemoteNotifications(Application&, const std::string&) {}
void ApplicationDelegate::didReceiveRemoteNotification(Application&, const core::Value&) {}

} // namespace ui
