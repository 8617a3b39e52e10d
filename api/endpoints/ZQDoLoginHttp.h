/*
 * Declares the login call: Mobile and VerifyCode go as a form to safe/login/do-login, and the
 * answer is read into Token, MemberID and agentIdentify.
 */
#pragma once

#include "api/ZQEndpoint.h"

#define ZQ_FIELDS_ZQDoLoginPara(F) \
    F(TEXT, Mobile)                \
    F(TEXT, VerifyCode)
ZQ_MODEL_CLASS(ZQDoLoginPara, ZQParameterModel)

#define ZQ_FIELDS_ZQDoLogin(F) \
    F(TEXT, Token)             \
    F(TEXT, MemberID)          \
    F(TEXT, agentIdentify)
ZQ_MODEL_CLASS(ZQDoLogin, ZQResultModel)

ZQ_ENDPOINT(ZQDoLoginHttp, ZQDoLoginPara, ZQDoLogin, "safe/login/do-login", Form)
