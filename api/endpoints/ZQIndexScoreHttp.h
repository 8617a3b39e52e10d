/*
 * Declares the score call to safe/index/index-score: it sends only Token and reads the answer into
 * ZQIndexScoreData from its shared header.
 */
#pragma once

#include "api/ZQEndpoint.h"
#include "api/ZQIndexScoreData.h"

#define ZQ_FIELDS_ZQIndexScorePara(F) \
    F(TEXT, Token)
ZQ_MODEL_CLASS(ZQIndexScorePara, ZQParameterModel)

ZQ_ENDPOINT(ZQIndexScoreHttp, ZQIndexScorePara, ZQIndexScoreData, "safe/index/index-score", Form)
