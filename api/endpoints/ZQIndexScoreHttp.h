#pragma once

#include "api/ZQEndpoint.h"

#define ZQ_FIELDS_ZQIndexScorePara(F) \
    F(TEXT, Token)
ZQ_MODEL_CLASS(ZQIndexScorePara, ZQParameterModel)

#define ZQ_FIELDS_ZQIndexScoreData(F) \
    F(TEXT, TodayTotal)               \
    F(TEXT, selfTotal)                \
    F(TEXT, StaticsTotal)             \
    F(TEXT, Positon)                  \
    F(TEXT, IncomeMonthTotal)         \
    F(TEXT, SelfWorkTotal)            \
    F(TEXT, AgentWorkTotal)           \
    F(TEXT, UsefulScore)
ZQ_MODEL_CLASS(ZQIndexScoreData, ZQResultModel)

ZQ_ENDPOINT(ZQIndexScoreHttp, ZQIndexScorePara, ZQIndexScoreData, "safe/index/index-score", Form)
