#pragma once

#include "api/ZQModelMacros.h"
#include "api/ZQResultModel.h"

// The agent workbench's figures: the index-score answer, which the session
// store also keeps.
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
