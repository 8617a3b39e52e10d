/*
 * Posts a token, PropertyID, ProductID and City to safe/order/creat-oak-shop-order. The answer
 * gives the order's City, ListImg, Price, PropertyName, RebatePercent, Title, SafeOrderID and
 * UnitePayID.
 */
#pragma once

#include "api/ZQEndpoint.h"

#define ZQ_FIELDS_OrderGeneratePara(F) \
    F(TEXT, Token)                     \
    F(TEXT, PropertyID)                \
    F(TEXT, ProductID)                 \
    F(TEXT, City)
/* Price and RebatePercent come back as text, as every answer scalar does, so a caller must parse
   them before doing arithmetic. */
ZQ_MODEL_CLASS(OrderGeneratePara, ZQParameterModel)

#define ZQ_FIELDS_OrderGenerate(F) \
    F(TEXT, City)                  \
    F(TEXT, ListImg)               \
    F(TEXT, Price)                 \
    F(TEXT, PropertyName)          \
    F(TEXT, RebatePercent)         \
    F(TEXT, SafeOrderID)           \
    F(TEXT, Title)                 \
    F(TEXT, UnitePayID)
ZQ_MODEL_CLASS(OrderGenerate, ZQResultModel)

ZQ_ENDPOINT(OrderGenerateHttp, OrderGeneratePara, OrderGenerate, "safe/order/creat-oak-shop-order", Form)
