/*
 * Declares the paged gift list call to safe/safe-gift/get-my-safe-gift-list, sending Page and
 * Token, both as TEXT. The answer is a list of GiftListData plus count, also TEXT. Each
 * GiftListData entry holds seventeen TEXT fields, and none of them is marked TEXT_KEY.
 */
#pragma once

#include "api/ZQEndpoint.h"

#define ZQ_FIELDS_ZQGiftListPara(F) \
    F(TEXT, Page)                   \
    F(TEXT, Token)
ZQ_MODEL_CLASS(ZQGiftListPara, ZQParameterModel)

#define ZQ_FIELDS_GiftListData(F) \
    F(TEXT, GiftID)               \
    F(TEXT, MemberID)             \
    F(TEXT, OrderID)              \
    F(TEXT, GiftTitle)            \
    F(TEXT, Source)               \
    F(TEXT, Status)               \
    F(TEXT, Instime)              \
    F(TEXT, GiftDetail)           \
    F(TEXT, Price)                \
    F(TEXT, CarOwnerName)         \
    F(TEXT, ExpireTime)           \
    F(TEXT, ExchangeCode)         \
    F(TEXT, CarPlate)             \
    F(TEXT, ProductID)            \
    F(TEXT, Company)              \
    F(TEXT, GiftGuide)            \
    F(TEXT, ActivityID)
ZQ_MODEL_CLASS(GiftListData, ZQResultModel)

#define ZQ_FIELDS_ZQGiftListData(F) \
    F(LIST, list, GiftListData)     \
    F(TEXT, count)
ZQ_MODEL_CLASS(ZQGiftListData, ZQResultModel)

ZQ_ENDPOINT(ZQGiftListHttp, ZQGiftListPara, ZQGiftListData, "safe/safe-gift/get-my-safe-gift-list", Form)
