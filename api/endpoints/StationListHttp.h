/*
 * Sends only the token to safe/product/city-station. The answer gives memberStationID and a
 * stations list of Station rows, each carrying Locationx, Locationy and IsDefault as text.
 */
#pragma once

#include "api/ZQEndpoint.h"

#define ZQ_FIELDS_StationListPara(F) \
    F(TEXT, Token)
ZQ_MODEL_CLASS(StationListPara, ZQParameterModel)

#define ZQ_FIELDS_Station(F)   \
    F(TEXT_KEY, CityStationID) \
    F(TEXT, CityStationName)   \
    F(TEXT, Instime)           \
    F(TEXT, Locationx)         \
    F(TEXT, CityID)            \
    F(TEXT, Locationy)         \
    F(TEXT, IsDefault)
ZQ_MODEL_CLASS(Station, ZQResultModel)

#define ZQ_FIELDS_StationList(F) \
    F(TEXT, memberStationID)     \
    F(LIST, stations, Station)
ZQ_MODEL_CLASS(StationList, ZQResultModel)

ZQ_ENDPOINT(StationListHttp, StationListPara, StationList, "safe/product/city-station", Form)
