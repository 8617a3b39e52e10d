#pragma once

#include "api/ZQEndpoint.h"

#define ZQ_FIELDS_ZQInsuranceListPara(F) \
    F(TEXT, SafeOrderID)                 \
    F(TEXT, Token)
ZQ_MODEL_CLASS(ZQInsuranceListPara, ZQParameterModel)

#define ZQ_FIELDS_OakInsuranceList(F) \
    F(TEXT, Name)                     \
    F(TEXT, Price)
ZQ_MODEL_CLASS(OakInsuranceList, ZQResultModel)

#define ZQ_FIELDS_BaseInsuranceListData(F) \
    F(TEXT, InsuranceID)                   \
    F(TEXT, Name)                          \
    F(TEXT, Range)                         \
    F(TEXT, Category)                      \
    F(TEXT, NoEven)                        \
    F(TEXT, Price)
ZQ_MODEL_CLASS(BaseInsuranceListData, ZQResultModel)

#define ZQ_FIELDS_ExtraInsuranceListData(F) \
    F(TEXT, InsuranceID)                    \
    F(TEXT, Name)                           \
    F(TEXT, Range)                          \
    F(TEXT, Category)                       \
    F(TEXT, Price)
ZQ_MODEL_CLASS(ExtraInsuranceListData, ZQResultModel)

#define ZQ_FIELDS_StrictInsuranceListData(F) \
    F(TEXT, Category)                        \
    F(TEXT, InsuranceID)                     \
    F(TEXT, Name)                            \
    F(TEXT, Price)
ZQ_MODEL_CLASS(StrictInsuranceListData, ZQResultModel)

// The same fields as ExtraInsuranceListData.
#define ZQ_FIELDS_NoEvenListData(F) ZQ_FIELDS_ExtraInsuranceListData(F)
ZQ_MODEL_CLASS(NoEvenListData, ZQResultModel)

#define ZQ_FIELDS_InsuranceTypeListData(F)            \
    F(LIST, BaseInsurance, BaseInsuranceListData)     \
    F(LIST, ExtraInsurance, ExtraInsuranceListData)   \
    F(LIST, StrictInsurance, StrictInsuranceListData) \
    F(LIST, NoEven, NoEvenListData)
ZQ_MODEL_CLASS(InsuranceTypeListData, ZQResultModel)

#define ZQ_FIELDS_ZQInsuranceListData(F)            \
    F(TEXT, Price)                                  \
    F(TEXT, OakName)                                \
    F(TEXT, OakPrice)                               \
    F(TEXT, InsuranceCompany)                       \
    F(TEXT, InsurancePrice)                         \
    F(LIST, OakProductArr, OakInsuranceList)        \
    F(OBJECT, InsuranceType, InsuranceTypeListData)
ZQ_MODEL_CLASS(ZQInsuranceListData, ZQResultModel)

ZQ_ENDPOINT(ZQInsuranceListHttp, ZQInsuranceListPara, ZQInsuranceListData, "safe/order/show-insurance", Form)
