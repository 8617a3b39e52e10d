/*
 * Declares the add-address call to safe/address/add, with seven TEXT fields, AddrID and Default
 * among them, and a result model whose field list is empty. Mobile, Addr, Receiver and Area match
 * fields that ZQWriteOrderData reads back.
 */
#pragma once

#include "api/ZQEndpoint.h"

#define ZQ_FIELDS_ZQLocationAddPara(F) \
    F(TEXT, Token)                     \
    F(TEXT, AddrID)                    \
    F(TEXT, Mobile)                    \
    F(TEXT, Addr)                      \
    F(TEXT, Receiver)                  \
    F(TEXT, Default)                   \
    F(TEXT, Area)
ZQ_MODEL_CLASS(ZQLocationAddPara, ZQParameterModel)

#define ZQ_FIELDS_ZQLocationAddData(F)
ZQ_MODEL_CLASS(ZQLocationAddData, ZQResultModel)

ZQ_ENDPOINT(ZQLocationAddHttp, ZQLocationAddPara, ZQLocationAddData, "safe/address/add", Form)
