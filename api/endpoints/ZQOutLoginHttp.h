/*
 * Declares the log-out call to safe/safe-my/log-out, sending only Token; its result model defines
 * no fields.
 */
#pragma once

#include "api/ZQEndpoint.h"

#define ZQ_FIELDS_ZQOutLoginPara(F) \
    F(TEXT, Token)
ZQ_MODEL_CLASS(ZQOutLoginPara, ZQParameterModel)

#define ZQ_FIELDS_ZQOutLoginData(F)
ZQ_MODEL_CLASS(ZQOutLoginData, ZQResultModel)

ZQ_ENDPOINT(ZQOutLoginHttp, ZQOutLoginPara, ZQOutLoginData, "safe/safe-my/log-out", Form)
