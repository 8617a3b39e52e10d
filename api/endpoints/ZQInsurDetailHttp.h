/*
 * Declares the insurance detail call to safe/standard-price/insurance-detail, sending Token, City,
 * Price, Cate, Insurances and InsuranceCompanyID. The answer ZQInsurDetailData holds three
 * objects: OakInsurance, an OakInsuranceModel with Gift and Insurance lists; InsuranceType, from
 * the shared InsuranceTypeData header; and InsuranceCompany. The models are declared leaf first,
 * GiftData and TuvocheInsureData before OakInsuranceModel, so each type exists before a field
 * names it. In the InsuranceCompany model, TEXT_AS gives the InsuranceCompany field the member
 * name InsuranceCompanyField instead of the class's own name, and Gift is LIST_NAMED with the
 * string "InsuranceCompanyGift" rather than a class.
 */
#pragma once

#include "api/InsuranceTypeData.h"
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
    F(TEXT_KEY, Name)                  \
    F(TEXT, Price)                     \
    F(TEXT, ProductID)                 \
    F(TEXT, Category)                  \
    F(TEXT, Description)               \
    F(TEXT, InsurancePrice)            \
    F(TEXT, InsuranceName)
ZQ_MODEL_CLASS(TuvocheInsureData, ZQResultModel)

#define ZQ_FIELDS_OakInsuranceModel(F) \
    F(TEXT, InsuranceCompany)          \
    F(TEXT, RebatePercent)             \
    F(TEXT, Perporty1)                 \
    F(TEXT, Perporty2)                 \
    F(TEXT, Perporty3)                 \
    F(LIST, Gift, GiftData)            \
    F(LIST, Insurance, TuvocheInsureData)
ZQ_MODEL_CLASS(OakInsuranceModel, ZQResultModel)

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
