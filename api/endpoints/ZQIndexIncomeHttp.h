/*
 * Declares the income list call to safe/index/index-income, sending Token, Page and Cate. The
 * answer nests two levels: ZQIndexIncomeData holds Total and a List of IncomeListData, and each
 * IncomeListData holds its own ScoreDetail list of IncomeDetailListData Name and Score pairs. Each
 * model comes before the model whose list names it, as C++ needs a type declared before it is
 * used.
 */
#pragma once

#include "api/ZQEndpoint.h"

#define ZQ_FIELDS_ZQIndexIncomePara(F) \
    F(TEXT, Token)                     \
    F(TEXT, Page)                      \
    F(TEXT, Cate)
ZQ_MODEL_CLASS(ZQIndexIncomePara, ZQParameterModel)

#define ZQ_FIELDS_IncomeDetailListData(F) \
    F(TEXT, Name)                         \
    F(TEXT, Score)
ZQ_MODEL_CLASS(IncomeDetailListData, ZQResultModel)

#define ZQ_FIELDS_IncomeListData(F)            \
    F(TEXT, ScoreID)                           \
    F(TEXT, SourceScore)                       \
    F(TEXT, Score)                             \
    F(TEXT, Price)                             \
    F(TEXT, Name)                              \
    F(TEXT, Instime)                           \
    F(TEXT, Title)                             \
    F(TEXT, CarOwnerName)                      \
    F(LIST, ScoreDetail, IncomeDetailListData)
ZQ_MODEL_CLASS(IncomeListData, ZQResultModel)

#define ZQ_FIELDS_ZQIndexIncomeData(F) \
    F(TEXT, Total)                     \
    F(LIST, List, IncomeListData)
ZQ_MODEL_CLASS(ZQIndexIncomeData, ZQResultModel)

ZQ_ENDPOINT(ZQIndexIncomeHttp, ZQIndexIncomePara, ZQIndexIncomeData, "safe/index/index-income", Form)
