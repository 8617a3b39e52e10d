#pragma once

// Small model classes for the tests, declared the way the app declares its own.

#include "api/ZQModelMacros.h"
#include "api/ZQParameterModel.h"
#include "api/ZQResultModel.h"

#define ZQ_FIELDS_TestCitiesData(F) \
    F(TEXT, CityID)                 \
    F(TEXT, CityName)
ZQ_MODEL_CLASS(TestCitiesData, ZQResultModel)

#define ZQ_FIELDS_TestInfoData(F) \
    F(TEXT, Name)                 \
    F(TEXT, Price)
ZQ_MODEL_CLASS(TestInfoData, ZQResultModel)

#define ZQ_FIELDS_TestAnswerData(F)   \
    F(TEXT, Token)                    \
    F(TEXT, MemberID)                 \
    F(LIST, Cities, TestCitiesData)   \
    F(LIST_NAMED, Gift, "NoSuchGift") \
    F(OBJECT, Info, TestInfoData)     \
    F(NUMBER, isOpen)
ZQ_MODEL_CLASS(TestAnswerData, ZQResultModel)

#define ZQ_FIELDS_TestCoversData(F) F(LIST, Covers, TestInfoData)
ZQ_MODEL_CLASS(TestCoversData, ZQResultModel)

// A list of texts.
#define ZQ_FIELDS_TestTagsData(F) F(LIST_PLAIN, Tags)
ZQ_MODEL_CLASS(TestTagsData, ZQResultModel)

#define ZQ_FIELDS_TestLoginPara(F) \
    F(TEXT, Mobile)                \
    F(TEXT, VerifyCode)
ZQ_MODEL_CLASS(TestLoginPara, ZQParameterModel)

#define ZQ_FIELDS_TestPagePara(F) \
    F(TEXT, Token)                \
    F(TEXT, Page)                 \
    F(TEXT, count)                \
    F(TEXT, Name)
ZQ_MODEL_CLASS(TestPagePara, ZQParameterModel)

// A class whose field is named like the class itself.
#define ZQ_FIELDS_TestCompany(F) F(TEXT_AS, TestCompany, companyName)
ZQ_MODEL_CLASS(TestCompany, ZQResultModel)
