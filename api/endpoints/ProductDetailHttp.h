/*
 * Asks safe/product/detail about one ProductID. The answer nests a ProdoctInfo object under
 * prodoctInfo, which is refilled in place, a list of PropertiesDetail rows under property, and
 * Tags, declared with no element class, which keeps only its texts and the text of its numbers.
 * Items in property that are not JSON objects are dropped.
 */
#pragma once

#include "api/ZQEndpoint.h"

#define ZQ_FIELDS_ProductDetailPara(F) \
    F(TEXT, ProductID)
ZQ_MODEL_CLASS(ProductDetailPara, ZQParameterModel)

#define ZQ_FIELDS_ProdoctInfo(F) \
    F(TEXT, ProductID)           \
    F(TEXT, Category)            \
    F(TEXT, Name)                \
    F(TEXT, ProductDetail)       \
    F(TEXT, Price)               \
    F(TEXT, Deposit)             \
    F(TEXT, DetailImg)           \
    F(TEXT, RebatePercent)       \
    F(TEXT, ListImg)
ZQ_MODEL_CLASS(ProdoctInfo, ZQResultModel)

#define ZQ_FIELDS_PropertiesDetail(F) \
    F(TEXT, PropertyID)               \
    F(TEXT, Sort)                     \
    F(TEXT, PropertyName)             \
    F(TEXT, Price)
ZQ_MODEL_CLASS(PropertiesDetail, ZQResultModel)

#define ZQ_FIELDS_ProductDetailData(F)  \
    F(OBJECT, prodoctInfo, ProdoctInfo) \
    F(LIST, property, PropertiesDetail) \
    F(LIST_PLAIN_EMPTY, Tags)
ZQ_MODEL_CLASS(ProductDetailData, ZQResultModel)

ZQ_ENDPOINT(ProductDetailHttp, ProductDetailPara, ProductDetailData, "safe/product/detail", Form)
