/*
 * Declares the feedback call: Token and Content go as a form to safe/safe-my/feedback, and the
 * result model ZQFeedBackData defines no fields.
 */
#pragma once

#include "api/ZQEndpoint.h"

#define ZQ_FIELDS_ZQFeedBackPara(F) \
    F(TEXT, Token)                  \
    F(TEXT, Content)
ZQ_MODEL_CLASS(ZQFeedBackPara, ZQParameterModel)

#define ZQ_FIELDS_ZQFeedBackData(F)
ZQ_MODEL_CLASS(ZQFeedBackData, ZQResultModel)

ZQ_ENDPOINT(ZQFeedBackHttp, ZQFeedBackPara, ZQFeedBackData, "safe/safe-my/feedback", Form)
