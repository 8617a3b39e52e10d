/*
 * Sends the token, a Type and a UnitePayID as a form to safe/order/go; the answer holds NotifyUrl
 * and CorePayData, both as text.
 */
#pragma once

#include "api/ZQEndpoint.h"

#define ZQ_FIELDS_OakOrderPayPara(F) \
    F(TEXT, Token)                   \
    F(TEXT, Type)                    \
    F(TEXT, UnitePayID)
ZQ_MODEL_CLASS(OakOrderPayPara, ZQParameterModel)

#define ZQ_FIELDS_OakOrderPay(F) \
    F(TEXT, NotifyUrl)           \
    F(TEXT, CorePayData)
ZQ_MODEL_CLASS(OakOrderPay, ZQResultModel)

ZQ_ENDPOINT(OakOrderPayHttp, OakOrderPayPara, OakOrderPay, "safe/order/go", Form)
