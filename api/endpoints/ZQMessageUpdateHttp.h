/*
 * Declares the call to safe/message/update, sending Token, Type and MessageID; the answer holds a
 * single TEXT field, Message.
 */
#pragma once

#include "api/ZQEndpoint.h"

#define ZQ_FIELDS_ZQMessageUpdatePara(F) \
    F(TEXT, Token)                       \
    F(TEXT, Type)                        \
    F(TEXT, MessageID)
ZQ_MODEL_CLASS(ZQMessageUpdatePara, ZQParameterModel)

#define ZQ_FIELDS_ZQMessageUpdateData(F) \
    F(TEXT, Message)
ZQ_MODEL_CLASS(ZQMessageUpdateData, ZQResultModel)

ZQ_ENDPOINT(ZQMessageUpdateHttp, ZQMessageUpdatePara, ZQMessageUpdateData, "safe/message/update", Form)
