/*
 * Sends the token, VinCode, CarBrand, CarPlate and Page to safe/car/getCarList. The answer holds a
 * CarList of texts with Step and Total.
 */
#pragma once

#include "api/ZQEndpoint.h"

#define ZQ_FIELDS_ZQCarModelPara(F) \
    F(TEXT, Token)                  \
    F(TEXT, VinCode)                \
    F(TEXT, CarBrand)               \
    F(TEXT, CarPlate)               \
    F(TEXT, Page)
ZQ_MODEL_CLASS(ZQCarModelPara, ZQParameterModel)

// The car models found are texts, one model each.
#define ZQ_FIELDS_ZQCarModelData(F)       \
    F(LIST_NAMED, CarList, "CarlistData") \
    F(TEXT, Step)                         \
    F(TEXT, Total)
ZQ_MODEL_CLASS(ZQCarModelData, ZQResultModel)

ZQ_ENDPOINT(ZQCarModelHttp, ZQCarModelPara, ZQCarModelData, "safe/car/getCarList", Form)
