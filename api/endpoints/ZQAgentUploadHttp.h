/*
 * Sends one image as Img, with the token, to safe/agent/upload as an Upload request rather than a
 * form; the answer gives picPath as text.
 */
#pragma once

#include "api/ZQEndpoint.h"

#define ZQ_FIELDS_ZQAgentUploadPara(F) \
    F(IMAGE, Img)                      \
    F(TEXT, Token)
ZQ_MODEL_CLASS(ZQAgentUploadPara, ZQParameterModel)

#define ZQ_FIELDS_ZQAgentUploadData(F) \
    F(TEXT, picPath)
ZQ_MODEL_CLASS(ZQAgentUploadData, ZQResultModel)

ZQ_ENDPOINT(ZQAgentUploadHttp, ZQAgentUploadPara, ZQAgentUploadData, "safe/agent/upload", Upload)
