/*
 * Declares the quote call to safe/standard-price/insurance-quote. The answer ZQInsurQuoteData
 * holds one OakInsurance object and a list of InsuranceCompanyData. Each company entry carries the
 * TEXT flags IsDiscount, IsGift and IsRebate and a PriceDetail list of InsuranceID and Price
 * pairs. OakInsuranceData has its own Insurance list of InsuranceData, where Name is the TEXT_KEY.
 * InsuranceCompanyID in each company entry is the same field name that ZQInsurDetailPara and
 * ZQServicePara send.
 */
#pragma once

#include "api/ZQEndpoint.h"

/* These are the same five request fields as ZQInsurDetailPara, which adds only InsuranceCompanyID. */
#define ZQ_FIELDS_ZQInsurQuotePara(F) \
    F(TEXT, Token)                    \
    F(TEXT, City)                     \
    F(TEXT, Price)                    \
    F(TEXT, Cate)                     \
    F(TEXT, Insurances)
ZQ_MODEL_CLASS(ZQInsurQuotePara, ZQParameterModel)

#define ZQ_FIELDS_InsuranceData(F) \
    F(TEXT, InsuranceID)           \
    F(TEXT_KEY, Name)              \
    F(TEXT, Price)                 \
    F(TEXT, ProductID)             \
    F(TEXT, Category)              \
    F(TEXT, Description)           \
    F(TEXT, OriginPrice)           \
    F(TEXT, RebatePercent)         \
    F(TEXT, InsuranceName)
ZQ_MODEL_CLASS(InsuranceData, ZQResultModel)

#define ZQ_FIELDS_OakInsuranceData(F) \
    F(TEXT, InsuranceCompany)         \
    F(TEXT, RebatePercent)            \
    F(TEXT, Perporty1)                \
    F(TEXT, Perporty2)                \
    F(TEXT, Perporty3)                \
    F(LIST, Insurance, InsuranceData)
ZQ_MODEL_CLASS(OakInsuranceData, ZQResultModel)

#define ZQ_FIELDS_PriceDetailData(F) \
    F(TEXT, InsuranceID)             \
    F(TEXT, Price)
ZQ_MODEL_CLASS(PriceDetailData, ZQResultModel)

#define ZQ_FIELDS_InsuranceCompanyData(F) \
    F(TEXT, InsuranceCompany)             \
    F(TEXT, InsuranceCompanyID)           \
    F(TEXT, IsDiscount)                   \
    F(TEXT, IsGift)                       \
    F(TEXT, IsRebate)                     \
    F(TEXT, Star)                         \
    F(TEXT, RebatePercent)                \
    F(TEXT, Perporty1)                    \
    F(TEXT, Perporty2)                    \
    F(TEXT, Perporty3)                    \
    F(TEXT, Price)                        \
    F(TEXT, Ratio)                        \
    F(TEXT, MarketPrice)                  \
    F(LIST, PriceDetail, PriceDetailData)
ZQ_MODEL_CLASS(InsuranceCompanyData, ZQResultModel)

#define ZQ_FIELDS_ZQInsurQuoteData(F)         \
    F(OBJECT, OakInsurance, OakInsuranceData) \
    F(LIST, InsuranceCompany, InsuranceCompanyData)
ZQ_MODEL_CLASS(ZQInsurQuoteData, ZQResultModel)

ZQ_ENDPOINT(ZQInsurQuoteHttp, ZQInsurQuotePara, ZQInsurQuoteData, "safe/standard-price/insurance-quote", Form)
