#pragma once

#include "api/ZQModelMacros.h"

// One chosen coverage. A list of them travels as JSON text in the request
// field `Insurances`.
#define ZQ_FIELDS_InsuranceModel(F) \
    F(TEXT, Category)               \
    F(TEXT, InsuranceID)            \
    F(TEXT, Range)                  \
    F(TEXT, NoEven)
ZQ_MODEL_CLASS(InsuranceModel, ZQDataModel)

#define ZQ_FIELDS_InsuranceDetailModel(F) \
    F(TEXT, InsuranceID)                  \
    F(TEXT, Range)                        \
    F(TEXT, NoEven)
ZQ_MODEL_CLASS(InsuranceDetailModel, ZQDataModel)
