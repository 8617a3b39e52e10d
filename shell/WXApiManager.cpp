/*
 * Receives WeChat's callbacks through one shared object. handleOpenURL passes the URL to the
 * WeChat client along with a weak reference to this manager, and the client then calls onResp or
 * onReq. Each response first shows a share-result alert. Both responses and requests are then
 * routed by their kind to the delegate, but only if the delegate is still alive.
 */
#include "shell/WXApiManager.h"

#include "platform/sdk/WeChatClient.h"
#include "shell/ZQShareResultAlert.h"

std::shared_ptr<WXApiManager> WXApiManager::sharedManager()
{
    // A function-local static built on the first call, so every caller gets the same instance;
    // make_shared gives it the shared owner that weak_from_this needs.
    static const auto manager = std::make_shared<WXApiManager>();
    return manager;
}

bool WXApiManager::handleOpenURL(const std::string& url)
{
    return sdk::WeChatClient::shared()->handleOpenURL(url, weak_from_this());
}

void WXApiManager::onResp(const WXResponse& response)
{
    // The alert shows for every response kind, including auth and add-card, and it comes before
    // the delegate check, so it appears even with no delegate.
    ZQShareResultAlert::show(ZQShareResultAlert::messageForCode(response.errCode, true));
    auto listener = delegate();
    if (!listener) {
        return;
    }
    switch (response.kind) {
    case WXResponse::Kind::SendMessage: listener->managerDidRecvMessageResponse(response); return;
    case WXResponse::Kind::Auth: listener->managerDidRecvAuthResponse(response); return;
    case WXResponse::Kind::AddCard: listener->managerDidRecvAddCardResponse(response); return;
    }
}

void WXApiManager::onReq(const WXRequest& request)
{
    auto listener = delegate();
    if (!listener) {
        return;
    }
    switch (request.kind) {
    case WXRequest::Kind::GetMessage: listener->managerDidRecvGetMessageReq(request); return;
    case WXRequest::Kind::ShowMessage: listener->managerDidRecvShowMessageReq(request); return;
    case WXRequest::Kind::LaunchFromWX: listener->managerDidRecvLaunchFromWXReq(request); return;
    }
}
