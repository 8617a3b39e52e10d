/*
 * Declares the call to safe/index, which sends only Token and answers a list of InsturancesData
 * entries; in each entry isOpen is NUMBER_YES, Range is LIST_PLAIN and Name is the sole TEXT_KEY
 * field, all others plain TEXT.
 */
#pragma once

#include "api/ZQEndpoint.h"

#define ZQ_FIELDS_ZQFastedPara(F) \
    F(TEXT, Token)
ZQ_MODEL_CLASS(ZQFastedPara, ZQParameterModel)

#define ZQ_FIELDS_InsturancesData(F) \
    F(NUMBER_YES, isOpen)            \
    F(TEXT, Category)                \
    F(TEXT, InsuranceID)             \
    F(TEXT, KeyName)                 \
    F(TEXT_KEY, Name)                \
    F(TEXT, NoEven)                  \
    F(LIST_PLAIN, Range)             \
    F(TEXT, price)
ZQ_MODEL_CLASS(InsturancesData, ZQResultModel)

#define ZQ_FIELDS_ZQFastedData(F)         \
    F(LIST, Insturances, InsturancesData)
ZQ_MODEL_CLASS(ZQFastedData, ZQResultModel)

ZQ_ENDPOINT(ZQFastedHttp, ZQFastedPara, ZQFastedData, "safe/index", Form)
