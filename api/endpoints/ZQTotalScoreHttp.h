/*
 * Declares the call to safe/safe-score/total-score, sending only Token and reading total_score and
 * current_month_score, two field names that ZQMyScoreData also holds.
 */
#pragma once

#include "api/ZQEndpoint.h"

#define ZQ_FIELDS_ZQTotalScorePara(F) \
    F(TEXT, Token)
ZQ_MODEL_CLASS(ZQTotalScorePara, ZQParameterModel)

#define ZQ_FIELDS_ZQTotalScoreDara(F) \
    F(TEXT, total_score)              \
    F(TEXT, current_month_score)
ZQ_MODEL_CLASS(ZQTotalScoreDara, ZQResultModel)

ZQ_ENDPOINT(ZQTotalScoreHttp, ZQTotalScorePara, ZQTotalScoreDara, "safe/safe-score/total-score", Form)
