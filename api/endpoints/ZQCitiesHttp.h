/*
 * Posts nothing to safe/index/cities. The Cities list keeps the JSON objects that make a
 * CitiesData row, each holding CityID and CityName.
 */
#pragma once

#include "api/ZQEndpoint.h"

#define ZQ_FIELDS_ZQCitiesPara(F)
ZQ_MODEL_CLASS(ZQCitiesPara, ZQParameterModel)

#define ZQ_FIELDS_CitiesData(F) \
    F(TEXT_KEY, CityID)         \
    F(TEXT, CityName)
ZQ_MODEL_CLASS(CitiesData, ZQResultModel)

#define ZQ_FIELDS_ZQCitiesData(F) \
    F(LIST, Cities, CitiesData)
ZQ_MODEL_CLASS(ZQCitiesData, ZQResultModel)

ZQ_ENDPOINT(ZQCitiesHttp, ZQCitiesPara, ZQCitiesData, "safe/index/cities", Form)
