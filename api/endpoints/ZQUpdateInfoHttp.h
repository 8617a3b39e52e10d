/*
 * Declares the call to safe/safe-my/update-info, sending Token, MemberName, Sex and the three home
 * region IDs, all as TEXT; the result model ZQUpdateInfo defines no fields.
 */
#pragma once

#include "api/ZQEndpoint.h"

#define ZQ_FIELDS_ZQUpdateInfoPara(F) \
    F(TEXT, Token)                    \
    F(TEXT, MemberName)               \
    F(TEXT, Sex)                      \
    F(TEXT, HomeProvinceID)           \
    F(TEXT, HomeCityID)               \
    F(TEXT, HomeAreaID)
ZQ_MODEL_CLASS(ZQUpdateInfoPara, ZQParameterModel)

#define ZQ_FIELDS_ZQUpdateInfo(F)
ZQ_MODEL_CLASS(ZQUpdateInfo, ZQResultModel)

ZQ_ENDPOINT(ZQUpdateInfoHttp, ZQUpdateInfoPara, ZQUpdateInfo, "safe/safe-my/update-info", Form)
