#pragma once

#include "api/ZQEndpoint.h"

#define ZQ_FIELDS_ZQInsurDetailPara(F) \
    F(TEXT, Token)                     \
    F(TEXT, City)                      \
    F(TEXT, Price)                     \
    F(TEXT, Cate)                      \
    F(TEXT, Insurances)                \
    F(TEXT, InsuranceCompanyID)
ZQ_MODEL_CLASS(ZQInsurDetailPara, ZQParameterModel)

#define ZQ_FIELDS_GiftData(F) \
    F(TEXT, ProductID)        \
    F(TEXT, GiftName)         \
    F(TEXT, Price)
ZQ_MODEL_CLASS(GiftData, ZQResultModel)

#define ZQ_FIELDS_TuvocheInsureData(F) \
    F(TEXT, InsuranceID)               \
    F(TEXT, Name)                      \
    F(TEXT, Price)                     \
    F(TEXT, ProductID)                 \
    F(TEXT, Category)                  \
    F(TEXT, Description)               \
    F(TEXT, InsurancePrice)            \
    F(TEXT, InsuranceName)
ZQ_MODEL_CLASS(TuvocheInsureData, ZQResultModel)

// The gifts and the own items keep their objects alone, as the cover
// lists below do.
#define ZQ_FIELDS_OakInsuranceModel(F) \
    F(TEXT, InsuranceCompany)          \
    F(TEXT, RebatePercent)             \
    F(TEXT, Perporty1)                 \
    F(TEXT, Perporty2)                 \
    F(TEXT, Perporty3)                 \
    F(LIST_OBJECTS, Gift, GiftData)    \
    F(LIST_OBJECTS, Insurance, TuvocheInsureData)
ZQ_MODEL_CLASS(OakInsuranceModel, ZQResultModel)

#define ZQ_FIELDS_BaseInsuranceData(F) \
    F(TEXT, InsuranceID)               \
    F(TEXT, Name)                      \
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
    F(TEXT, Name)                        \
    F(TEXT, Price)                       \
    F(TEXT, Range)
ZQ_MODEL_CLASS(StrictInsuranceData, ZQResultModel)

// The same fields as BaseInsuranceData.
#define ZQ_FIELDS_NoEvenData(F) ZQ_FIELDS_BaseInsuranceData(F)
ZQ_MODEL_CLASS(NoEvenData, ZQResultModel)

// Each list of covers keeps its objects alone: an element of another kind
// drops out and the other covers of its section stay.
#define ZQ_FIELDS_InsuranceTypeData(F)                    \
    F(LIST_OBJECTS, BaseInsurance, BaseInsuranceData)     \
    F(LIST_OBJECTS, ExtraInsurance, ExtraInsuranceData)   \
    F(LIST_OBJECTS, StrictInsurance, StrictInsuranceData) \
    F(LIST_OBJECTS, NoEven, NoEvenData)
ZQ_MODEL_CLASS(InsuranceTypeData, ZQResultModel)

#define ZQ_FIELDS_InsuranceCompany(F)                   \
    F(TEXT_AS, InsuranceCompany, InsuranceCompanyField) \
    F(TEXT, Ratio)                                      \
    F(TEXT, TotalPrice)                                 \
    F(TEXT, MarketPrice)                                \
    F(TEXT, Topic)                                      \
    F(LIST_NAMED, Gift, "InsuranceCompanyGift")
ZQ_MODEL_CLASS(InsuranceCompany, ZQResultModel)

#define ZQ_FIELDS_ZQInsurDetailData(F)          \
    F(OBJECT, OakInsurance, OakInsuranceModel)  \
    F(OBJECT, InsuranceType, InsuranceTypeData) \
    F(OBJECT, InsuranceCompany, InsuranceCompany)
ZQ_MODEL_CLASS(ZQInsurDetailData, ZQResultModel)

ZQ_ENDPOINT(ZQInsurDetailHttp, ZQInsurDetailPara, ZQInsurDetailData, "safe/standard-price/insurance-detail", Form)
