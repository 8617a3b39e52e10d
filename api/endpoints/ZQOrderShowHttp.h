/*
 * Declares the order detail call to safe/order/show-order, sending Token, SafeOrderID and New.
 * ZQOrderShowData has six nested fields and twenty-three TEXT fields. Address, SharePrize and
 * Prize are single objects, and ProductList and Gift are lists. OakProduct is the only
 * OBJECT_LISTED field; it holds OakProductData, whose TEXT_KEY is ProductID. All six nested models
 * are declared above ZQOrderShowData, so each type exists before its field names it. GiftsData has
 * the same three fields as GiftData in the detail header, in another order, but it is a separate
 * class.
 */
#pragma once

#include "api/ZQEndpoint.h"

/* New is also sent by ZQPayActivityPara, where it is TEXT as well. */
#define ZQ_FIELDS_ZQOrderShowPara(F) \
    F(TEXT, Token)                   \
    F(TEXT, SafeOrderID)             \
    F(TEXT, New)
/* The answer's UnitePayID is the field name that ZQPayActivityPara sends. Its last three fields,
   ShowActivity, ActivityUrl and ActivityText, are the three that ZQPayActivityData holds. */
ZQ_MODEL_CLASS(ZQOrderShowPara, ZQParameterModel)

#define ZQ_FIELDS_AddressData(F) \
    F(TEXT, Addr)                \
    F(TEXT, Mobile)              \
    F(TEXT, Area)                \
    F(TEXT, Receiver)
ZQ_MODEL_CLASS(AddressData, ZQResultModel)

#define ZQ_FIELDS_ProductlistData(F) \
    F(TEXT, ProductName)             \
    F(TEXT, PropertyName)            \
    F(TEXT, Price)                   \
    F(TEXT, ExchangeCode)            \
    F(TEXT, ExpireTime)              \
    F(TEXT, Status)
ZQ_MODEL_CLASS(ProductlistData, ZQResultModel)

#define ZQ_FIELDS_OakProductData(F) \
    F(TEXT_KEY, ProductID)          \
    F(TEXT, ListImg)                \
    F(TEXT, Price)                  \
    F(TEXT, Name)                   \
    F(TEXT, PropertyID)             \
    F(TEXT, PropertyName)           \
    F(TEXT, RebatePercent)
ZQ_MODEL_CLASS(OakProductData, ZQResultModel)

#define ZQ_FIELDS_SharePrizeData(F) \
    F(TEXT, title)                  \
    F(TEXT, content)                \
    F(TEXT, link)                   \
    F(TEXT, img)
ZQ_MODEL_CLASS(SharePrizeData, ZQResultModel)

#define ZQ_FIELDS_PrizeData(F) \
    F(TEXT, Price)             \
    F(TEXT, GiftTitle)         \
    F(TEXT, GiftDetail)        \
    F(TEXT, ExchangeCode)      \
    F(TEXT, ExpireTime)        \
    F(TEXT, GiftGuide)         \
    F(TEXT, Company)           \
    F(TEXT, Status)
ZQ_MODEL_CLASS(PrizeData, ZQResultModel)

#define ZQ_FIELDS_GiftsData(F) \
    F(TEXT, GiftName)          \
    F(TEXT, Price)             \
    F(TEXT, ProductID)
ZQ_MODEL_CLASS(GiftsData, ZQResultModel)

#define ZQ_FIELDS_ZQOrderShowData(F)             \
    F(OBJECT, Address, AddressData)              \
    F(LIST, ProductList, ProductlistData)        \
    F(OBJECT_LISTED, OakProduct, OakProductData) \
    F(OBJECT, SharePrize, SharePrizeData)        \
    F(OBJECT, Prize, PrizeData)                  \
    F(LIST, Gift, GiftsData)                     \
    F(TEXT, UnitePayID)                          \
    F(TEXT, Status)                              \
    F(TEXT, Type)                                \
    F(TEXT, InsuranceCity)                       \
    F(TEXT, SafeOrderID)                         \
    F(TEXT, OakPrice)                            \
    F(TEXT, OakCompany)                          \
    F(TEXT, CarPlate)                            \
    F(TEXT, Price)                               \
    F(TEXT, InsurancePrice)                      \
    F(TEXT, OakCarPlate)                         \
    F(TEXT, InsurancerName)                      \
    F(TEXT, InsurancerMobile)                    \
    F(TEXT, InsurancerIdCard)                    \
    F(TEXT, BussinessStartTime)                  \
    F(TEXT, SaliStartTime)                       \
    F(TEXT, InsuranceCompany)                    \
    F(TEXT, ShowActivity)                        \
    F(TEXT, IsPrize)                             \
    F(TEXT, CutMoney)                            \
    F(TEXT, JoinStatus)                          \
    F(TEXT, ActivityUrl)                         \
    F(TEXT, ActivityText)
ZQ_MODEL_CLASS(ZQOrderShowData, ZQResultModel)

ZQ_ENDPOINT(ZQOrderShowHttp, ZQOrderShowPara, ZQOrderShowData, "safe/order/show-order", Form)
