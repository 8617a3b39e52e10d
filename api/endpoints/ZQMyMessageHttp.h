/*
 * Declares the paged message list call to safe/message/index, sending Page and Token. The answer
 * holds message_detail, a list of MessageData with eight TEXT fields, and total_count as TEXT.
 * MessageID here is the same field name that ZQMessageUpdatePara sends.
 */
#pragma once

#include "api/ZQEndpoint.h"

#define ZQ_FIELDS_ZQMyMessagePara(F) \
    F(TEXT, Page)                    \
    F(TEXT, Token)
ZQ_MODEL_CLASS(ZQMyMessagePara, ZQParameterModel)

#define ZQ_FIELDS_MessageData(F) \
    F(TEXT, MessageID)           \
    F(TEXT, MemberID)            \
    F(TEXT, Title)               \
    F(TEXT, Content)             \
    F(TEXT, Type)                \
    F(TEXT, Status)              \
    F(TEXT, CoreData)            \
    F(TEXT, Instime)
ZQ_MODEL_CLASS(MessageData, ZQResultModel)

#define ZQ_FIELDS_ZQMyMessageData(F)     \
    F(LIST, message_detail, MessageData) \
    F(TEXT, total_count)
ZQ_MODEL_CLASS(ZQMyMessageData, ZQResultModel)

ZQ_ENDPOINT(ZQMyMessageHttp, ZQMyMessagePara, ZQMyMessageData, "safe/message/index", Form)
