/*
 * Declares the call to safe/safe-my/info, which sends only Token and answers MemberID, Avatar,
 * MemberName, Gender, BaseCity, Mobile and Status, all as TEXT fields.
 */
#pragma once

#include "api/ZQEndpoint.h"

#define ZQ_FIELDS_ZQUserInfoPara(F) \
    F(TEXT, Token)
ZQ_MODEL_CLASS(ZQUserInfoPara, ZQParameterModel)

#define ZQ_FIELDS_ZQUserInfoData(F) \
    F(TEXT, MemberID)               \
    F(TEXT, Avatar)                 \
    F(TEXT, MemberName)             \
    F(TEXT, Gender)                 \
    F(TEXT, BaseCity)               \
    F(TEXT, Mobile)                 \
    F(TEXT, Status)
ZQ_MODEL_CLASS(ZQUserInfoData, ZQResultModel)

ZQ_ENDPOINT(ZQUserInfoHttp, ZQUserInfoPara, ZQUserInfoData, "safe/safe-my/info", Form)
