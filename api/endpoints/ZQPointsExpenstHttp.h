/*
 * Declares the paged score expense call to safe/safe-score/score-expense, sending Page and Token.
 * The answer holds total_score and total_count as TEXT, and score_expense, a list of Expense
 * entries with seven TEXT fields, among them DrawID, Score and title.
 */
#pragma once

#include "api/ZQEndpoint.h"

#define ZQ_FIELDS_ZQPointsExpenstPara(F) \
    F(TEXT, Page)                        \
    F(TEXT, Token)
ZQ_MODEL_CLASS(ZQPointsExpenstPara, ZQParameterModel)

#define ZQ_FIELDS_Expense(F) \
    F(TEXT, DrawID)          \
    F(TEXT, Date)            \
    F(TEXT, Score)           \
    F(TEXT, Instime)         \
    F(TEXT, MemberID)        \
    F(TEXT, AdminID)         \
    F(TEXT, title)
ZQ_MODEL_CLASS(Expense, ZQResultModel)

#define ZQ_FIELDS_ZQPointsExpenstData(F) \
    F(TEXT, total_score)                 \
    F(TEXT, total_count)                 \
    F(LIST, score_expense, Expense)
ZQ_MODEL_CLASS(ZQPointsExpenstData, ZQResultModel)

ZQ_ENDPOINT(ZQPointsExpenstHttp, ZQPointsExpenstPara, ZQPointsExpenstData, "safe/safe-score/score-expense", Form)
