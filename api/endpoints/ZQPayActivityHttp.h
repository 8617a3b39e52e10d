/*
 * Declares the call to safe/order/draw-right, sending UnitePayID, Token and New, and answering
 * ShowActivity, ActivityUrl and ActivityText, all as TEXT.
 */
#pragma once

#include "api/ZQEndpoint.h"

#define ZQ_FIELDS_ZQPayActivityPara(F) \
    F(TEXT, UnitePayID)                \
    F(TEXT, Token)                     \
    F(TEXT, New)
ZQ_MODEL_CLASS(ZQPayActivityPara, ZQParameterModel)

#define ZQ_FIELDS_ZQPayActivityData(F) \
    F(TEXT, ShowActivity)              \
    F(TEXT, ActivityUrl)               \
    F(TEXT, ActivityText)
ZQ_MODEL_CLASS(ZQPayActivityData, ZQResultModel)

ZQ_ENDPOINT(ZQPayActivityHttp, ZQPayActivityPara, ZQPayActivityData, "safe/order/draw-right", Form)
