/*
 * Declares the call to safe/safe-my/invite-share, which sends only Token and answers title,
 * content and link as TEXT.
 */
#pragma once

#include "api/ZQEndpoint.h"

#define ZQ_FIELDS_ZQShareInvitePara(F) \
    F(TEXT, Token)
ZQ_MODEL_CLASS(ZQShareInvitePara, ZQParameterModel)

#define ZQ_FIELDS_ZQShareInviteData(F) \
    F(TEXT, title)                     \
    F(TEXT, content)                   \
    F(TEXT, link)
ZQ_MODEL_CLASS(ZQShareInviteData, ZQResultModel)

ZQ_ENDPOINT(ZQShareInviteHttp, ZQShareInvitePara, ZQShareInviteData, "safe/safe-my/invite-share", Form)
