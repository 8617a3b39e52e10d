/*
 * Declares the delete-order call to safe/order/del-order, sending Token and SafeOrderID; the
 * result model ZQOrderDelData defines no fields.
 */
#pragma once

#include "api/ZQEndpoint.h"

#define ZQ_FIELDS_ZQOrderDelPara(F) \
    F(TEXT, Token)                  \
    F(TEXT, SafeOrderID)
ZQ_MODEL_CLASS(ZQOrderDelPara, ZQParameterModel)

#define ZQ_FIELDS_ZQOrderDelData(F)
ZQ_MODEL_CLASS(ZQOrderDelData, ZQResultModel)

ZQ_ENDPOINT(ZQOrderDelHttp, ZQOrderDelPara, ZQOrderDelData, "safe/order/del-order", Form)
