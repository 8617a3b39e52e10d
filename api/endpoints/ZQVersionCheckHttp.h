/*
 * Declares the version check call to safe/index/version. It sends System, Version and Channel,
 * with no Token, and answers versionCode, downloadUrl, updateContent and forceUpdate, all as TEXT.
 */
#pragma once

#include "api/ZQEndpoint.h"

#define ZQ_FIELDS_ZQVersionCheckPara(F) \
    F(TEXT, System)                     \
    F(TEXT, Version)                    \
    F(TEXT, Channel)
ZQ_MODEL_CLASS(ZQVersionCheckPara, ZQParameterModel)

#define ZQ_FIELDS_ZQVersionCheck(F) \
    F(TEXT, versionCode)            \
    F(TEXT, downloadUrl)            \
    F(TEXT, updateContent)          \
    F(TEXT, forceUpdate)
ZQ_MODEL_CLASS(ZQVersionCheck, ZQResultModel)

ZQ_ENDPOINT(ZQVersionCheckHttp, ZQVersionCheckPara, ZQVersionCheck, "safe/index/version", Form)
