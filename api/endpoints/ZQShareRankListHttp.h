/*
 * Declares the paged call to safe/safe-agent-level/get-my-safe-month-rank-list. Unlike in
 * ZQShareListData, rows here is a single ListData object. The ranked entries sit one level down,
 * in that object's scoreRank list of ScoreRankData, each with Score, SourceMemberID, MemberName
 * and Avatar, while total stays TEXT beside rows.
 */
#pragma once

#include "api/ZQEndpoint.h"

#define ZQ_FIELDS_ZQShareRankListPara(F) \
    F(TEXT, Page)                        \
    F(TEXT, Token)
ZQ_MODEL_CLASS(ZQShareRankListPara, ZQParameterModel)

#define ZQ_FIELDS_ScoreRankData(F) \
    F(TEXT, Score)                 \
    F(TEXT, SourceMemberID)        \
    F(TEXT, MemberName)            \
    F(TEXT, Avatar)
ZQ_MODEL_CLASS(ScoreRankData, ZQResultModel)

#define ZQ_FIELDS_ListData(F)         \
    F(LIST, scoreRank, ScoreRankData)
ZQ_MODEL_CLASS(ListData, ZQResultModel)

#define ZQ_FIELDS_ZQShareRankListData(F) \
    F(OBJECT, rows, ListData)            \
    F(TEXT, total)
ZQ_MODEL_CLASS(ZQShareRankListData, ZQResultModel)

ZQ_ENDPOINT(ZQShareRankListHttp, ZQShareRankListPara, ZQShareRankListData, "safe/safe-agent-level/get-my-safe-month-rank-list", Form)
