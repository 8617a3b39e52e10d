/*
 * Posts an order to safe/order/creatOrder: the token, Price, City, InsuranceCompanyID, the name,
 * mobile and ID card of the car owner, the insurancer and the applicant, AddrID, SafeCarID,
 * IsTransfer, Insurances and OakInsurance, each declared TEXT. The answer gives SafeOrderID with
 * ShowActivity and ActivityText.
 */
#pragma once

#include "api/ZQEndpoint.h"

/* SafeCarID has the same name as the only field that the ZQAddCarInforData answer declares. */
#define ZQ_FIELDS_ZQCreateOrderPara(F) \
    F(TEXT, Token)                     \
    F(TEXT, Price)                     \
    F(TEXT, City)                      \
    F(TEXT, InsuranceCompanyID)        \
    F(TEXT, CarOwnerName)              \
    F(TEXT, CarOwnerMobile)            \
    F(TEXT, CarOwnerIdCard)            \
    F(TEXT, InsurancerName)            \
    F(TEXT, InsurancerMobile)          \
    F(TEXT, InsurancerIdCard)          \
    F(TEXT, ApplicantName)             \
    F(TEXT, ApplicantMobile)           \
    F(TEXT, ApplicantIdCard)           \
    F(TEXT, AddrID)                    \
    F(TEXT, SafeCarID)                 \
    F(TEXT, IsTransfer)                \
    F(TEXT, Insurances)                \
    F(TEXT, OakInsurance)
ZQ_MODEL_CLASS(ZQCreateOrderPara, ZQParameterModel)

#define ZQ_FIELDS_ZQCreateOrderData(F) \
    F(TEXT, SafeOrderID)               \
    F(TEXT, ShowActivity)              \
    F(TEXT, ActivityText)
ZQ_MODEL_CLASS(ZQCreateOrderData, ZQResultModel)

ZQ_ENDPOINT(ZQCreateOrderHttp, ZQCreateOrderPara, ZQCreateOrderData, "safe/order/creatOrder", Form)
