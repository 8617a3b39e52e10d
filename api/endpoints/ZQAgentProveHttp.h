/*
 * Posts the token, TrueName, Identification, BankCard and the BackImg and ManImg texts to
 * safe/agent/prove. The answer class declares no fields.
 */
#pragma once

#include "api/ZQEndpoint.h"

#define ZQ_FIELDS_ZQAgentProvePara(F) \
    F(TEXT, Token)                    \
    F(TEXT, TrueName)                 \
    F(TEXT, Identification)           \
    F(TEXT, BackImg)                  \
    F(TEXT, BankCard)                 \
    F(TEXT, ManImg)
ZQ_MODEL_CLASS(ZQAgentProvePara, ZQParameterModel)

#define ZQ_FIELDS_ZQAgentProveData(F)
ZQ_MODEL_CLASS(ZQAgentProveData, ZQResultModel)

ZQ_ENDPOINT(ZQAgentProveHttp, ZQAgentProvePara, ZQAgentProveData, "safe/agent/prove", Form)
