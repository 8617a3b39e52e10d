/*
 * Declares the call to safe/safe-my/index, which sends only Token. ZQMyScoreData is flat TEXT
 * except levelInfo, an object of MyLevelData with level, levelName and percent. A level field
 * exists at both depths, top level and inside levelInfo, so code reading it must choose which one
 * it means. Score totals, counts and statuses are all TEXT fields.
 */
#pragma once

#include "api/ZQEndpoint.h"

#define ZQ_FIELDS_ZQMyScorePara(F) \
    F(TEXT, Token)
ZQ_MODEL_CLASS(ZQMyScorePara, ZQParameterModel)

#define ZQ_FIELDS_MyLevelData(F) \
    F(TEXT, level)               \
    F(TEXT, levelName)           \
    F(TEXT, percent)
ZQ_MODEL_CLASS(MyLevelData, ZQResultModel)

#define ZQ_FIELDS_ZQMyScoreData(F)    \
    F(TEXT, MemberID)                 \
    F(TEXT, MemberName)               \
    F(TEXT, Avatar)                   \
    F(TEXT, level)                    \
    F(TEXT, scoreTotal)               \
    F(TEXT, my_scoreTotal)            \
    F(TEXT, friend_scoreTotal)        \
    F(TEXT, total_score)              \
    F(TEXT, order_count)              \
    F(TEXT, score_count)              \
    F(TEXT, prove)                    \
    F(TEXT, InvitationCode)           \
    F(TEXT, current_month_score)      \
    F(TEXT, InvitationStatus)         \
    F(TEXT, douleAllowStatus)         \
    F(TEXT, douleAllowStatusMsg)      \
    F(OBJECT, levelInfo, MyLevelData)
ZQ_MODEL_CLASS(ZQMyScoreData, ZQResultModel)

ZQ_ENDPOINT(ZQMyScoreHttp, ZQMyScorePara, ZQMyScoreData, "safe/safe-my/index", Form)
