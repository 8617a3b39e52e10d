/*
 * Declares the call to safe/standard-price/service, whose only parameter is InsuranceCompanyID; it
 * sends no Token. The answer holds two lists: InsuranceInfo entries with InsuranceCompany, Title
 * and Service, and oakInsurance entries with InsuranceID, Title and Service.
 */
#pragma once

#include "api/ZQEndpoint.h"

#define ZQ_FIELDS_ZQServicePara(F) \
    F(TEXT, InsuranceCompanyID)
ZQ_MODEL_CLASS(ZQServicePara, ZQParameterModel)

#define ZQ_FIELDS_InsuranceInfoData(F) \
    F(TEXT, InsuranceCompany)          \
    F(TEXT, Title)                     \
    F(TEXT, Service)
ZQ_MODEL_CLASS(InsuranceInfoData, ZQResultModel)

#define ZQ_FIELDS_OakInsuranceServiceData(F) \
    F(TEXT, InsuranceID)                     \
    F(TEXT, Title)                           \
    F(TEXT, Service)
ZQ_MODEL_CLASS(OakInsuranceServiceData, ZQResultModel)

#define ZQ_FIELDS_ZQServiceData(F)                 \
    F(LIST, InsuranceInfo, InsuranceInfoData)      \
    F(LIST, oakInsurance, OakInsuranceServiceData)
ZQ_MODEL_CLASS(ZQServiceData, ZQResultModel)

ZQ_ENDPOINT(ZQServiceHttp, ZQServicePara, ZQServiceData, "safe/standard-price/service", Form)
