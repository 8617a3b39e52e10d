#include "platform/sdk/StandIns.h"

#include "platform/sdk/AlipayClient.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/Geocoder.h"
#include "platform/sdk/LocationManager.h"
#include "platform/sdk/MessageComposer.h"
#include "platform/sdk/PushClient.h"
#include "platform/sdk/QQClient.h"
#include "platform/sdk/UnionPayClient.h"
#include "platform/sdk/WeChatClient.h"
#include "platform/sdk/WeiboClient.h"

namespace sdk {

void resetAll()
{
    AlipayClient::reset();
    UnionPayClient::reset();
    WeChatClient::reset();
    WeiboClient::reset();
    QQClient::reset();
    PushClient::reset();
    Analytics::reset();
    LocationManager::reset();
    Geocoder::reset();
    MessageComposer::reset();
}

} // namespace sdk
