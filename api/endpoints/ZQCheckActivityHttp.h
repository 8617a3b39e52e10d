/*
 * Posts no parameters to safe/index/check-activity; the answer gives HasActivity and Url as texts,
 * the same pair ZQActivityCompatibleData declares.
 */
#pragma once

#include "api/ZQEndpoint.h"

#define ZQ_FIELDS_ZQCheckActivityPara(F)
ZQ_MODEL_CLASS(ZQCheckActivityPara, ZQParameterModel)

#define ZQ_FIELDS_ZQCheckActivityData(F) \
    F(TEXT, HasActivity)                 \
    F(TEXT, Url)
ZQ_MODEL_CLASS(ZQCheckActivityData, ZQResultModel)

ZQ_ENDPOINT(ZQCheckActivityHttp, ZQCheckActivityPara, ZQCheckActivityData, "safe/index/check-activity", Form)
