/*
 * Declares the call to safe/index/score-check, sending only Token and reading back agentIdentify,
 * a field name the login answer also carries.
 */
#pragma once

#include "api/ZQEndpoint.h"

#define ZQ_FIELDS_ZQScoreCheckPara(F) \
    F(TEXT, Token)
ZQ_MODEL_CLASS(ZQScoreCheckPara, ZQParameterModel)

#define ZQ_FIELDS_ZQScoreCheckData(F) \
    F(TEXT, agentIdentify)
ZQ_MODEL_CLASS(ZQScoreCheckData, ZQResultModel)

ZQ_ENDPOINT(ZQScoreCheckHttp, ZQScoreCheckPara, ZQScoreCheckData, "safe/index/score-check", Form)
