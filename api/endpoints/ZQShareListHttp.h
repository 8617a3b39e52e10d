/*
 * Declares the paged call to safe/safe-agent-level/get-my-safe-level-list, sending Page and Token.
 * The answer holds rows, a list of RowsData with MemberID, ParentAgentID, Instime and MemberName,
 * and total as TEXT.
 */
#pragma once

#include "api/ZQEndpoint.h"

#define ZQ_FIELDS_ZQShareListPara(F) \
    F(TEXT, Page)                    \
    F(TEXT, Token)
ZQ_MODEL_CLASS(ZQShareListPara, ZQParameterModel)

#define ZQ_FIELDS_RowsData(F) \
    F(TEXT, MemberID)         \
    F(TEXT, ParentAgentID)    \
    F(TEXT, Instime)          \
    F(TEXT, MemberName)
ZQ_MODEL_CLASS(RowsData, ZQResultModel)

#define ZQ_FIELDS_ZQShareListData(F) \
    F(LIST, rows, RowsData)          \
    F(TEXT, total)
ZQ_MODEL_CLASS(ZQShareListData, ZQResultModel)

ZQ_ENDPOINT(ZQShareListHttp, ZQShareListPara, ZQShareListData, "safe/safe-agent-level/get-my-safe-level-list", Form)
