/*
 * Declares the call to safe/safe-agent-level/add-safe-level, sending Token and code; the result
 * model ZQShareaddDara defines no fields.
 */
#pragma once

#include "api/ZQEndpoint.h"

#define ZQ_FIELDS_ZQShareAddPara(F) \
    F(TEXT, Token)                  \
    F(TEXT, code)
ZQ_MODEL_CLASS(ZQShareAddPara, ZQParameterModel)

#define ZQ_FIELDS_ZQShareaddDara(F)
ZQ_MODEL_CLASS(ZQShareaddDara, ZQResultModel)

ZQ_ENDPOINT(ZQShareAddHttp, ZQShareAddPara, ZQShareaddDara, "safe/safe-agent-level/add-safe-level", Form)
