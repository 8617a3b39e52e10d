#pragma once

#include "api/ZQEndpoint.h"

#define ZQ_FIELDS_ZQCarModelPara(F) \
    F(TEXT, Token)                  \
    F(TEXT, VinCode)                \
    F(TEXT, CarBrand)               \
    F(TEXT, CarPlate)               \
    F(TEXT, Page)
ZQ_MODEL_CLASS(ZQCarModelPara, ZQParameterModel)

#define ZQ_FIELDS_CarlistData(F)
ZQ_MODEL_CLASS(CarlistData, ZQResultModel)

#define ZQ_FIELDS_ZQCarModelData(F) \
    F(LIST, CarList, CarlistData)   \
    F(TEXT, Step)                   \
    F(TEXT, Total)
ZQ_MODEL_CLASS(ZQCarModelData, ZQResultModel)

ZQ_ENDPOINT(ZQCarModelHttp, ZQCarModelPara, ZQCarModelData, "safe/car/getCarList", Form)
