/*
 * Posts no parameters to safe/index/checkActivityCompatible; the answer carries HasActivity and
 * Url as texts, the same pair ZQCheckActivityData declares.
 */
#pragma once

#include "api/ZQEndpoint.h"

#define ZQ_FIELDS_ZQActivityCompatiblePara(F)
ZQ_MODEL_CLASS(ZQActivityCompatiblePara, ZQParameterModel)

#define ZQ_FIELDS_ZQActivityCompatibleData(F) \
    F(TEXT, HasActivity)                      \
    F(TEXT, Url)
ZQ_MODEL_CLASS(ZQActivityCompatibleData, ZQResultModel)

ZQ_ENDPOINT(ZQActivityCompatibleHttp, ZQActivityCompatiblePara, ZQActivityCompatibleData, "safe/index/checkActivityCompatible", Form)
