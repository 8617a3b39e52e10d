/*
 * Declares the paged address list call to safe/address/list; its answer model, ZQLocationListData,
 * comes from the delete header included below.
 */
#pragma once

#include "api/ZQEndpoint.h"
#include "api/endpoints/ZQLocationDeleteHttp.h"

#define ZQ_FIELDS_ZQLocationListPara(F) \
    F(TEXT, Page)                       \
    F(TEXT, Token)
ZQ_MODEL_CLASS(ZQLocationListPara, ZQParameterModel)

ZQ_ENDPOINT(ZQLocationListHttp, ZQLocationListPara, ZQLocationListData, "safe/address/list", Form)
