/*
 * Sends only the token to safe/agent/show-prove. The answer holds the five non-token fields that
 * ZQAgentProvePara sends, plus CityID, IsTrue and NoPass, all as text.
 */
#pragma once

#include "api/ZQEndpoint.h"

#define ZQ_FIELDS_ZQAgentShowPara(F) \
    F(TEXT, Token)
ZQ_MODEL_CLASS(ZQAgentShowPara, ZQParameterModel)

#define ZQ_FIELDS_ZQAgentShowData(F) \
    F(TEXT, TrueName)                \
    F(TEXT, Identification)          \
    F(TEXT, CityID)                  \
    F(TEXT, BankCard)                \
    F(TEXT, ManImg)                  \
    F(TEXT, IsTrue)                  \
    F(TEXT, NoPass)                  \
    F(TEXT, BackImg)
ZQ_MODEL_CLASS(ZQAgentShowData, ZQResultModel)

ZQ_ENDPOINT(ZQAgentShowHttp, ZQAgentShowPara, ZQAgentShowData, "safe/agent/show-prove", Form)
