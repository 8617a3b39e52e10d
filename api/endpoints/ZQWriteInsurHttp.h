/*
 * Declares the call to safe/car/check-car-plate, sending Token and CarPlate and reading back Step
 * as TEXT.
 */
#pragma once

#include "api/ZQEndpoint.h"

#define ZQ_FIELDS_ZQWriteInsurPara(F) \
    F(TEXT, Token)                    \
    F(TEXT, CarPlate)
ZQ_MODEL_CLASS(ZQWriteInsurPara, ZQParameterModel)

#define ZQ_FIELDS_ZQWriteInsureData(F) \
    F(TEXT, Step)
ZQ_MODEL_CLASS(ZQWriteInsureData, ZQResultModel)

ZQ_ENDPOINT(ZQWriteInsurHttp, ZQWriteInsurPara, ZQWriteInsureData, "safe/car/check-car-plate", Form)
