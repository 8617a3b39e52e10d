/*
 * Asks safe/safe-ad/list for the ads at one Position and city station. The ads list keeps each
 * JSON object that makes an AdsData row, with AdID, Img and RedirectUrl as texts.
 */
#pragma once

#include "api/ZQEndpoint.h"

#define ZQ_FIELDS_ZQAdPara(F) \
    F(TEXT, Position)         \
    F(TEXT, CityStationID)
ZQ_MODEL_CLASS(ZQAdPara, ZQParameterModel)

#define ZQ_FIELDS_AdsData(F) \
    F(TEXT, AdID)            \
    F(TEXT, Img)             \
    F(TEXT, RedirectUrl)
ZQ_MODEL_CLASS(AdsData, ZQResultModel)

#define ZQ_FIELDS_ZQAdData(F) \
    F(LIST, ads, AdsData)
ZQ_MODEL_CLASS(ZQAdData, ZQResultModel)

ZQ_ENDPOINT(ZQAdHttp, ZQAdPara, ZQAdData, "safe/safe-ad/list", Form)
