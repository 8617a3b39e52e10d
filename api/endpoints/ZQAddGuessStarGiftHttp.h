/*
 * Sends the token and an ActivityID to safe/guess-star/add-guess-star-gift. The answer class
 * declares no fields, so nothing in the answer's data is kept.
 */
#pragma once

#include "api/ZQEndpoint.h"

#define ZQ_FIELDS_ZQAddGuessStarGiftPara(F) \
    F(TEXT, Token)                          \
    F(TEXT, ActivityID)
ZQ_MODEL_CLASS(ZQAddGuessStarGiftPara, ZQParameterModel)

#define ZQ_FIELDS_ZQAddGuessStarGiftData(F)
ZQ_MODEL_CLASS(ZQAddGuessStarGiftData, ZQResultModel)

ZQ_ENDPOINT(ZQAddGuessStarGiftHttp, ZQAddGuessStarGiftPara, ZQAddGuessStarGiftData, "safe/guess-star/add-guess-star-gift", Form)
