#pragma once

#include "api/ZQEndpoint.h"

#define ZQ_FIELDS_ZQCarInfroPara(F) \
    F(TEXT, Token)                  \
    F(TEXT, InsureCity)             \
    F(TEXT, SaliStartTime)          \
    F(TEXT, BussinessStartTime)     \
    F(TEXT, CarPlate)               \
    F(TEXT, Name)                   \
    F(TEXT, CarBrand)               \
    F(TEXT, VinCode)                \
    F(TEXT, EngineCode)             \
    F(TEXT, BuyTime)                \
    F(TEXT, CarInfo)
ZQ_MODEL_CLASS(ZQCarInfroPara, ZQParameterModel)

#define ZQ_FIELDS_ZQCarInfroData(F)
ZQ_MODEL_CLASS(ZQCarInfroData, ZQResultModel)

ZQ_ENDPOINT(ZQCarInforHttp, ZQCarInfroPara, ZQCarInfroData, "safe/car/add-car-info", Form)
