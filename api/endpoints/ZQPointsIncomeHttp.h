/*
 * Declares the paged score income call to safe/safe-score/score-income, sending Token and Page.
 * The answer holds score_detail, a list of ScoreData, with total_score and total_count as TEXT.
 * Each ScoreData has twelve TEXT fields and its own detail list of DetailData Insurance and Score
 * pairs, so lists nest two deep, and DetailData is declared before ScoreData, which names it.
 */
#pragma once

#include "api/ZQEndpoint.h"

#define ZQ_FIELDS_ZQPointsIncomePara(F) \
    F(TEXT, Token)                      \
    F(TEXT, Page)
ZQ_MODEL_CLASS(ZQPointsIncomePara, ZQParameterModel)

#define ZQ_FIELDS_DetailData(F) \
    F(TEXT, Insurance)          \
    F(TEXT, Score)
ZQ_MODEL_CLASS(DetailData, ZQResultModel)

#define ZQ_FIELDS_ScoreData(F)  \
    F(TEXT, ScoreID)            \
    F(TEXT, MemberID)           \
    F(TEXT, SourceMemberID)     \
    F(TEXT, SafeOrderID)        \
    F(TEXT, SourceScore)        \
    F(TEXT, Instime)            \
    F(TEXT, MemberName)         \
    F(TEXT, Price)              \
    F(TEXT, InsuranceCity)      \
    F(TEXT, RegionName)         \
    F(TEXT, title)              \
    F(TEXT, Score)              \
    F(LIST, detail, DetailData)
ZQ_MODEL_CLASS(ScoreData, ZQResultModel)

#define ZQ_FIELDS_ZQPointsIncomeData(F) \
    F(LIST, score_detail, ScoreData)    \
    F(TEXT, total_score)                \
    F(TEXT, total_count)
ZQ_MODEL_CLASS(ZQPointsIncomeData, ZQResultModel)

ZQ_ENDPOINT(ZQPointsIncomeHttp, ZQPointsIncomePara, ZQPointsIncomeData, "safe/safe-score/score-income", Form)
