/*
 * Declares the call to safe/order/order-oak-show, sending Token and SafeOrderID. The answer has
 * Title, Price and CutMoney as TEXT, plus an OakGroup list whose entries hold Title, Description
 * and IsFree, also TEXT.
 */
#pragma once

#include "api/ZQEndpoint.h"

#define ZQ_FIELDS_ZQOrderOakShowPara(F) \
    F(TEXT, Token)                      \
    F(TEXT, SafeOrderID)
ZQ_MODEL_CLASS(ZQOrderOakShowPara, ZQParameterModel)

#define ZQ_FIELDS_OakGroupData(F) \
    F(TEXT, Title)                \
    F(TEXT, Description)          \
    F(TEXT, IsFree)
ZQ_MODEL_CLASS(OakGroupData, ZQResultModel)

#define ZQ_FIELDS_ZQOrderOakShowData(F) \
    F(LIST, OakGroup, OakGroupData)     \
    F(TEXT, Title)                      \
    F(TEXT, Price)                      \
    F(TEXT, CutMoney)
ZQ_MODEL_CLASS(ZQOrderOakShowData, ZQResultModel)

ZQ_ENDPOINT(ZQOrderOakShowHttp, ZQOrderOakShowPara, ZQOrderOakShowData, "safe/order/order-oak-show", Form)
