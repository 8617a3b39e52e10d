/*
 * Declares the avatar call to safe/safe-my/avatar-info, the only endpoint here marked Upload
 * rather than Form, whose parameter model has the only IMAGE field, Avatar; it reads back avatar.
 */
#pragma once

#include "api/ZQEndpoint.h"

#define ZQ_FIELDS_ZQUserAvaterPara(F) \
    F(TEXT, Token)                    \
    F(IMAGE, Avatar)
ZQ_MODEL_CLASS(ZQUserAvaterPara, ZQParameterModel)

#define ZQ_FIELDS_ZQUserAvaterData(F) \
    F(TEXT, avatar)
ZQ_MODEL_CLASS(ZQUserAvaterData, ZQResultModel)

ZQ_ENDPOINT(ZQUserAvaterHttp, ZQUserAvaterPara, ZQUserAvaterData, "safe/safe-my/avatar-info", Upload)
