#pragma once

#include "api/ZQModelMacros.h"
#include "api/ZQResultModel.h"

// The covers of a quote by section: the insurer's detail and an order's
// insurance list both answer with them.
#define ZQ_FIELDS_BaseInsuranceData(F) \
    F(TEXT, InsuranceID)               \
    F(TEXT_KEY, Name)                  \
    F(TEXT, Range)                     \
    F(TEXT, Category)                  \
    F(TEXT, NoEven)                    \
    F(TEXT, Price)
ZQ_MODEL_CLASS(BaseInsuranceData, ZQResultModel)

// The same fields as BaseInsuranceData.
#define ZQ_FIELDS_ExtraInsuranceData(F) ZQ_FIELDS_BaseInsuranceData(F)
ZQ_MODEL_CLASS(ExtraInsuranceData, ZQResultModel)

#define ZQ_FIELDS_StrictInsuranceData(F) \
    F(TEXT, Category)                    \
    F(TEXT, InsuranceID)                 \
    F(TEXT_KEY, Name)                    \
    F(TEXT, Price)                       \
    F(TEXT, Range)
ZQ_MODEL_CLASS(StrictInsuranceData, ZQResultModel)

// The same fields as BaseInsuranceData.
#define ZQ_FIELDS_NoEvenData(F) ZQ_FIELDS_BaseInsuranceData(F)
ZQ_MODEL_CLASS(NoEvenData, ZQResultModel)

#define ZQ_FIELDS_InsuranceTypeData(F)            \
    F(LIST, BaseInsurance, BaseInsuranceData)     \
    F(LIST, ExtraInsurance, ExtraInsuranceData)   \
    F(LIST, StrictInsurance, StrictInsuranceData) \
    F(LIST, NoEven, NoEvenData)
ZQ_MODEL_CLASS(InsuranceTypeData, ZQResultModel)
