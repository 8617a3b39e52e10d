/*
 * Declares the delete-address call to safe/address/delete, sending AddrID and Token. Its answer,
 * ZQLocationListData, is a List of ListDara addresses with AddrID as the TEXT_KEY, plus Total.
 * ZQLocationListHttp includes this header to answer with the same model, so changing it changes
 * both calls.
 */
#pragma once

#include "api/ZQEndpoint.h"

#define ZQ_FIELDS_ZQLocationDeletePara(F) \
    F(TEXT, AddrID)                       \
    F(TEXT, Token)
ZQ_MODEL_CLASS(ZQLocationDeletePara, ZQParameterModel)

#define ZQ_FIELDS_ListDara(F) \
    F(TEXT_KEY, AddrID)       \
    F(TEXT, MemberID)         \
    F(TEXT, Mobile)           \
    F(TEXT, Addr)             \
    F(TEXT, Receiver)         \
    F(TEXT, IsDel)            \
    F(TEXT, Default)          \
    F(TEXT, Area)
ZQ_MODEL_CLASS(ListDara, ZQResultModel)

#define ZQ_FIELDS_ZQLocationListData(F) \
    F(LIST, List, ListDara)             \
    F(TEXT, Total)
ZQ_MODEL_CLASS(ZQLocationListData, ZQResultModel)

ZQ_ENDPOINT(ZQLocationDeleteHttp, ZQLocationDeletePara, ZQLocationListData, "safe/address/delete", Form)
