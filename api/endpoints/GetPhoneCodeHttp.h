/*
 * Posts the Mobile number as a form to safe/login/get-verify-code; the answer's verifyCode is kept
 * as text.
 */
#pragma once

#include "api/ZQEndpoint.h"

#define ZQ_FIELDS_GetPhoneCodePara(F) \
    F(TEXT, Mobile)
ZQ_MODEL_CLASS(GetPhoneCodePara, ZQParameterModel)

#define ZQ_FIELDS_GetPhoneCode(F) \
    F(TEXT, verifyCode)
ZQ_MODEL_CLASS(GetPhoneCode, ZQResultModel)

ZQ_ENDPOINT(GetPhoneCodeHttp, GetPhoneCodePara, GetPhoneCode, "safe/login/get-verify-code", Form)
