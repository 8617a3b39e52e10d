/*
 * Declares the call to safe/address/get-default-address, which sends only Token and answers one
 * address: AddrID, Mobile, Area, Addr and Receiver, fields that ZQLocationAddPara also sends.
 */
#pragma once

#include "api/ZQEndpoint.h"

#define ZQ_FIELDS_ZQWriteOrderPara(F) \
    F(TEXT, Token)
ZQ_MODEL_CLASS(ZQWriteOrderPara, ZQParameterModel)

#define ZQ_FIELDS_ZQWriteOrderData(F) \
    F(TEXT, AddrID)                   \
    F(TEXT, Mobile)                   \
    F(TEXT, Area)                     \
    F(TEXT, Addr)                     \
    F(TEXT, Receiver)
ZQ_MODEL_CLASS(ZQWriteOrderData, ZQResultModel)

ZQ_ENDPOINT(ZQWriteOrderHttp, ZQWriteOrderPara, ZQWriteOrderData, "safe/address/get-default-address", Form)
