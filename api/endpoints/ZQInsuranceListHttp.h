/*
 * Declares the call to safe/order/show-insurance, which takes SafeOrderID and Token and answers
 * ZQInsuranceListData. Its OakProductArr is a list of OakInsuranceList Name and Price pairs, with
 * Name as the TEXT_KEY. Its InsuranceType reuses InsuranceTypeData from the shared header, as
 * ZQInsurDetailData does.
 */
#pragma once

#include "api/InsuranceTypeData.h"
#include "api/ZQEndpoint.h"

#define ZQ_FIELDS_ZQInsuranceListPara(F) \
    F(TEXT, SafeOrderID)                 \
    F(TEXT, Token)
ZQ_MODEL_CLASS(ZQInsuranceListPara, ZQParameterModel)

#define ZQ_FIELDS_OakInsuranceList(F) \
    F(TEXT_KEY, Name)                 \
    F(TEXT, Price)
ZQ_MODEL_CLASS(OakInsuranceList, ZQResultModel)

// The insurer's covers by section, as the insurer's detail answers them.
#define ZQ_FIELDS_ZQInsuranceListData(F)     \
    F(TEXT, Price)                           \
    F(TEXT, OakName)                         \
    F(TEXT, OakPrice)                        \
    F(TEXT, InsuranceCompany)                \
    F(TEXT, InsurancePrice)                  \
    F(LIST, OakProductArr, OakInsuranceList) \
    F(OBJECT, InsuranceType, InsuranceTypeData)
ZQ_MODEL_CLASS(ZQInsuranceListData, ZQResultModel)

ZQ_ENDPOINT(ZQInsuranceListHttp, ZQInsuranceListPara, ZQInsuranceListData, "safe/order/show-insurance", Form)
