/*
 * Fetches a product page from safe/product/list by category, rebate, city station and page. The
 * answer has three parts: citysation, a list of CityStation rows; categories, a list of
 * OakCategorie rows, each with its own CategoryPopImg list; and content, a Content object refilled
 * in place whose list holds OakProductInfo rows with their plain Tags texts.
 */
#pragma once

#include "api/ZQEndpoint.h"

/* The count sent here and the count in the answer's Content are separate fields of separate
   classes. */
#define ZQ_FIELDS_ProductListPara(F) \
    F(TEXT, CategoryID)              \
    F(TEXT, RebatePercent)           \
    F(TEXT, CityStationID)           \
    F(TEXT, Page)                    \
    F(TEXT, Comment)                 \
    F(TEXT, Token)                   \
    F(TEXT, count)
ZQ_MODEL_CLASS(ProductListPara, ZQParameterModel)

#define ZQ_FIELDS_CityStation(F) \
    F(TEXT_KEY, CityStationID)   \
    F(TEXT, CityStationName)     \
    F(TEXT, CityID)
ZQ_MODEL_CLASS(CityStation, ZQResultModel)

#define ZQ_FIELDS_CategoryPopImg(F) \
    F(TEXT, path)                   \
    F(TEXT, width)                  \
    F(TEXT, height)
ZQ_MODEL_CLASS(CategoryPopImg, ZQResultModel)

#define ZQ_FIELDS_OakCategorie(F)           \
    F(LIST, CategoryPopImg, CategoryPopImg) \
    F(TEXT, CategoryID)                     \
    F(TEXT, CategoryName)                   \
    F(TEXT, Sort)
ZQ_MODEL_CLASS(OakCategorie, ZQResultModel)

#define ZQ_FIELDS_OakProductInfo(F) \
    F(TEXT_KEY, ProductID)          \
    F(TEXT, Name)                   \
    F(TEXT, ProductDetail)          \
    F(TEXT, Price)                  \
    F(TEXT, ListImg)                \
    F(TEXT, RebatePercent)          \
    F(TEXT, Category)               \
    F(LIST_PLAIN, Tags)
ZQ_MODEL_CLASS(OakProductInfo, ZQResultModel)

#define ZQ_FIELDS_Content(F)      \
    F(TEXT, count)                \
    F(LIST, list, OakProductInfo)
ZQ_MODEL_CLASS(Content, ZQResultModel)

#define ZQ_FIELDS_ProductListData(F)  \
    F(LIST, citysation, CityStation)  \
    F(LIST, categories, OakCategorie) \
    F(OBJECT, content, Content)
ZQ_MODEL_CLASS(ProductListData, ZQResultModel)

ZQ_ENDPOINT(ProductListHttp, ProductListPara, ProductListData, "safe/product/list", Form)
