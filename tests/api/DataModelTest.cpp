/*
 * Checks the shared data-model base through small test model classes: the ordered field list each
 * class reports, finding classes by name, conversion to a dictionary, equality, hashing and
 * copying, the printed description, archiving and restoring, and filling empty fields. Every test
 * builds objects with create() and sets fields through setters that take core::Value.
 */
#include "TestModels.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

using core::Value;

TEST(DataModel, FieldListsEndWithTheBaseFields)
{
    // Each class lists its own fields first, and its last entry, "Signature" or "objMapDic", comes
    // from the base it derives from. The plain base class has no fields at all.
    EXPECT_EQ(TestLoginPara().allKeys(), (std::vector<std::string>{"Mobile", "VerifyCode", "Signature"}));
    EXPECT_EQ(TestCitiesData().allKeys(), (std::vector<std::string>{"CityID", "CityName", "objMapDic"}));
    // Equal addresses show that allKeys returns a reference to one list held for the whole class,
    // not a new list for each object.
    EXPECT_EQ(&TestLoginPara().allKeys(), &TestLoginPara().allKeys()); // one shared list per class
    EXPECT_TRUE(ZQDataModel().allKeys().empty());
}

TEST(DataModel, ClassesAreFoundByNameOnceTheirParentIsSetUp)
{
    (void)TestAnswerData::staticClass();
    ASSERT_NE(ZQModelClass::named("TestCitiesData"), nullptr);
    EXPECT_EQ(ZQModelClass::named("NoSuchGift"), nullptr);
    // A key whose first letter is lower-case still yields the class whose name starts with an
    // upper-case letter.
    EXPECT_EQ(ZQDataModel::createObjectFromKey(Value("testCitiesData"))->className(), "TestCitiesData");
    EXPECT_EQ(ZQDataModel::createObjectFromKey(Value::null()), nullptr);
}

TEST(DataModel, ConvertToDictionaryFollowsTheConversionRules)
{
    auto answer = TestAnswerData::create();
    answer->setToken(Value("nil"));
    answer->setisOpen(Value(true));
    auto city = TestCitiesData::create();
    city->setCityID(Value("110100"));
    answer->setCities(Value(core::makeList({Value::model(city), Value::model(TestCitiesData::create()), Value("text")})));

    const auto d = answer->convertToDictionary();
    EXPECT_EQ(d->get("Token").text(), "nil");        // "nil" is kept
    EXPECT_FALSE(d->contains("MemberID"));           // unset is left out
    EXPECT_EQ(d->get("isOpen").text(), "1");         // a flag becomes decimal text
    // objMapDic never appears in the dictionary, even though it is one of the fields.
    EXPECT_FALSE(d->contains("objMapDic"));
    ASSERT_EQ(d->get("Cities").list()->size(), 2u);  // the text element is dropped
    EXPECT_EQ(d->get("Cities").list()->at(0).dictionary()->get("CityID").text(), "110100");
    // Info was never set, so TestAnswerData must create its Info child itself.
    EXPECT_TRUE(d->get("Info").isDictionary());      // the child object as its own dictionary
}

TEST(DataModel, EqualityCopyAndHash)
{
    auto a = TestCitiesData::create();
    auto b = TestCitiesData::create();
    a->setCityID(Value("1"));
    b->setCityID(Value("1"));
    EXPECT_TRUE(a->isEqual(*b));
    // Equal objects hash alike.
    EXPECT_EQ(a->hash(), b->hash());
    b->setCityName(Value("北京"));
    EXPECT_FALSE(a->isEqual(*b));
    // The hash does not change when only CityName changes, so an equal hash does not mean the
    // objects are equal.
    EXPECT_EQ(a->hash(), b->hash());
    // An object of another class never compares equal, whatever its fields hold.
    EXPECT_FALSE(a->isEqual(*TestInfoData::create()));

    auto answer = TestAnswerData::create();
    answer->setCities(Value::newList());
    // copy() is shallow: the copy shares the Cities list object and the Info pointer with the
    // source.
    auto copy = std::static_pointer_cast<TestAnswerData>(answer->copy());
    EXPECT_TRUE(copy->Cities().isSameObject(answer->Cities()));
    EXPECT_EQ(copy->Info(), answer->Info()); // the very same child object
}

TEST(DataModel, DescriptionLayout)
{
    auto info = TestInfoData::create();
    info->setName(Value("途沃"));
    const std::string text = info->description();
    // The description starts with the class name and a hex address, then has one tab-indented line
    // per field in allKeys order, with an unset field shown as "(null)". Because regex_match needs
    // the whole text to match, the text must end right after "objMapDic =>".
    const std::regex layout("<TestInfoData 0x[0-9a-f]+\n\tName = 途沃\n\tPrice = \\(null\\)\n\tobjMapDic =>");
    EXPECT_TRUE(std::regex_match(text, layout)) << text;
}

TEST(DataModel, ArchiveRoundTripSkipsInitialisation)
{
    auto answer = TestAnswerData::create();
    answer->setToken(Value("abc"));
    answer->Info()->setName(Value("x"));
    // The archive includes the child Info's Name. Restoring needs the class together with the
    // archive, and fields that were unset stay unset.
    const auto archive = answer->encodeWithCoder();
    auto restored = ZQDataModel::initWithCoder(TestAnswerData::staticClass(), *archive);
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->valueForKey("Token").text(), "abc");
    EXPECT_EQ(restored->valueForKey("Info").as<TestInfoData>()->Name().text(), "x");
    EXPECT_TRUE(restored->valueForKey("MemberID").isUnset());
}

TEST(DataModel, SkipNilValueFillsEmptyFields)
{
    auto city = TestCitiesData::create();
    // An empty text is kept as it is; only CityName, which was never set, becomes "nil".
    city->setCityID(Value(""));
    city->skipNilValue();
    EXPECT_EQ(city->CityID().text(), "");
    EXPECT_EQ(city->CityName().text(), "nil");
}

TEST(DataModel, FieldNamedLikeItsClass)
{
    auto company = TestCompany::create();
    // The value stored through setcompanyName is read back under the key "TestCompany", so this
    // setter's name differs from its key.
    company->setcompanyName(Value("青鸾"));
    EXPECT_EQ(company->valueForKey("TestCompany").text(), "青鸾");
}

} // namespace
