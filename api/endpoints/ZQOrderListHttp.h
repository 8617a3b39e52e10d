/*
 * Declares the paged order list call to safe/order/list, sending Page, Token and OrderStatus. The
 * answer is a List of OrderListData plus Total. Each order has SafeOrderID as its TEXT_KEY, the
 * same field name that ZQOrderShowPara, ZQOrderOakShowPara, ZQOrderDelPara and ZQInsuranceListPara
 * send. Each order also holds TagText, a list of text and color pairs, and Activity, one
 * ActivityData object. TagTextData and ActivityData are declared before OrderListData, which names
 * them.
 */
#pragma once

#include "api/ZQEndpoint.h"

#define ZQ_FIELDS_ZQOrderListPara(F) \
    F(TEXT, Page)                    \
    F(TEXT, Token)                   \
    F(TEXT, OrderStatus)
ZQ_MODEL_CLASS(ZQOrderListPara, ZQParameterModel)

#define ZQ_FIELDS_TagTextData(F) \
    F(TEXT, text)                \
    F(TEXT, color)
ZQ_MODEL_CLASS(TagTextData, ZQResultModel)

#define ZQ_FIELDS_ActivityData(F) \
    F(TEXT, ActivityText)         \
    F(TEXT, ActivityPrice)
ZQ_MODEL_CLASS(ActivityData, ZQResultModel)

#define ZQ_FIELDS_OrderListData(F)    \
    F(TEXT_KEY, SafeOrderID)          \
    F(TEXT, Price)                    \
    F(TEXT, Instime)                  \
    F(TEXT, Type)                     \
    F(TEXT, Status)                   \
    F(TEXT, BusinessID)               \
    F(TEXT, Name)                     \
    F(TEXT, PropertyName)             \
    F(TEXT, RebatePercent)            \
    F(TEXT, Title)                    \
    F(TEXT, CarPlate)                 \
    F(TEXT, CarOwnerName)             \
    F(TEXT, CheckStatus)              \
    F(TEXT, InsuranceCompany)         \
    F(TEXT, ListImg)                  \
    F(TEXT, IsActivity)               \
    F(TEXT, Crossed)                  \
    F(LIST, TagText, TagTextData)     \
    F(OBJECT, Activity, ActivityData)
ZQ_MODEL_CLASS(OrderListData, ZQResultModel)

#define ZQ_FIELDS_ZQOrderListData(F) \
    F(LIST, List, OrderListData)     \
    F(TEXT, Total)
ZQ_MODEL_CLASS(ZQOrderListData, ZQResultModel)

ZQ_ENDPOINT(ZQOrderListHttp, ZQOrderListPara, ZQOrderListData, "safe/order/list", Form)
