/*
 * Posts a car's details to safe/car/add-car-info: Token, InsureCity, SaliStartTime,
 * BussinessStartTime, CarPlate, Name, CarBrand, VinCode, EngineCode, BuyTime and CarInfo, each
 * declared TEXT. The answer's only field is SafeCarID. ZQCarInfroPara reuses this field list for
 * the same path.
 */
#pragma once

#include "api/ZQEndpoint.h"

#define ZQ_FIELDS_ZQAddCarInforPara(F) \
    F(TEXT, Token)                     \
    F(TEXT, InsureCity)                \
    F(TEXT, SaliStartTime)             \
    F(TEXT, BussinessStartTime)        \
    F(TEXT, CarPlate)                  \
    F(TEXT, Name)                      \
    F(TEXT, CarBrand)                  \
    F(TEXT, VinCode)                   \
    F(TEXT, EngineCode)                \
    F(TEXT, BuyTime)                   \
    F(TEXT, CarInfo)
ZQ_MODEL_CLASS(ZQAddCarInforPara, ZQParameterModel)

#define ZQ_FIELDS_ZQAddCarInforData(F) \
    F(TEXT, SafeCarID)
ZQ_MODEL_CLASS(ZQAddCarInforData, ZQResultModel)

ZQ_ENDPOINT(ZQAddCarInforHttp, ZQAddCarInforPara, ZQAddCarInforData, "safe/car/add-car-info", Form)
