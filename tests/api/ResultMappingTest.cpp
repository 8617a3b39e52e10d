/*
 * Tests how setModelFromValue fills result models from parsed JSON, using the model classes
 * declared in TestModels.h. Each test parses a JSON text with mapped, hands the value to a model
 * and reads the fields back as core::Value. Texts and numbers become text. Null becomes the text
 * nil in a TEXT field and an empty list in a LIST field. A list of models keeps only the JSON
 * objects that set one of the element class's fields, and a value of the wrong kind leaves its
 * field as it was. Calls on one model merge, so a field left out of a later answer keeps its value
 * and a child object is refilled in place.
 */
#include "TestModels.h"

#include "platform/core/Json.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using core::Value;

// Fails the test when the text does not parse, but still returns an empty Value, so the test goes
// on and reports its own expectations.
Value mapped(const char* text)
{
    auto value = core::parseJson(text);
    EXPECT_TRUE(value) << text;
    return value ? *value : Value();
}

class Mapping : public testing::Test {
protected:
    // A fresh TestAnswerData for each test, so state carried between setModelFromValue calls stays
    // within one test.
    std::shared_ptr<TestAnswerData> answer_ = TestAnswerData::create();
};

TEST_F(Mapping, TextsAndNumbersBecomeText)
{
    // Keys match field names exactly, so the lower-case "token" key does not reach Token. A JSON
    // true in the NUMBER field isOpen reads as 1.
    answer_->setModelFromValue(mapped(R"({"Token":"t1","MemberID":12,"token":"lower","isOpen":true})"));
    EXPECT_EQ(answer_->Token().text(), "t1");
    EXPECT_EQ(answer_->MemberID().text(), "12");
    EXPECT_EQ(answer_->isOpen().intValue(), 1);
    // A boolean or a fraction in a TEXT field becomes its text: false gives "0" and 2.5 gives
    // "2.5".
    answer_->setModelFromValue(mapped(R"({"MemberID":false,"Token":2.5})"));
    EXPECT_EQ(answer_->MemberID().text(), "0");
    EXPECT_EQ(answer_->Token().text(), "2.5");
}

TEST_F(Mapping, NullTurnsTextIntoNilAndListIntoEmptyListAndLeavesUnsetAlone)
{
    answer_->setModelFromValue(mapped(R"({"Token":"t","Cities":[{"CityID":"1"}]})"));
    // MemberID was never set, so null leaves it unset instead of writing nil into it.
    answer_->setModelFromValue(mapped(R"({"Token":null,"Cities":null,"MemberID":null})"));
    EXPECT_EQ(answer_->Token().text(), "nil");
    ASSERT_TRUE(answer_->Cities().isList());
    EXPECT_TRUE(answer_->Cities().list()->empty());
    EXPECT_TRUE(answer_->MemberID().isUnset());
}

TEST_F(Mapping, ListsOfModelsMakeOneElementObjectForEachJsonObjectAlone)
{
    // Only the object becomes a TestCitiesData, and its unknown Extra key is ignored; the text
    // element is dropped, so one element remains.
    answer_->setModelFromValue(mapped(R"({"Cities":[{"CityID":"110100","Extra":1},"text"]})"));
    auto cities = modelsOf<TestCitiesData>(answer_->Cities());
    ASSERT_EQ(cities.size(), 1u);
    EXPECT_EQ(cities[0]->CityID().text(), "110100");
    EXPECT_EQ(answer_->Cities().list()->size(), 1u);

    // A list with no objects still sets the field, to an empty list.
    answer_->setModelFromValue(mapped(R"({"Cities":["a",3]})"));
    ASSERT_TRUE(answer_->Cities().isList());
    EXPECT_TRUE(answer_->Cities().list()->empty());
}

TEST_F(Mapping, ListsOfTextsKeepTheirTextsAndTheTextOfTheirNumbers)
{
    auto answer = TestTagsData::create();
    // Of the ten elements, null, the nested list and the object are dropped. The empty text is
    // kept. The number beyond 64 bits keeps every digit. Everything kept is text.
    answer->setModelFromValue(
        mapped(R"({"Tags":[null,"热",7,2.5,true,["新"],{"a":"b"},"",18446744073709551616,"新"]})"));
    ASSERT_TRUE(answer->Tags().isList());
    std::vector<std::string> tags;
    for (const auto& item : *answer->Tags().list()) {
        ASSERT_TRUE(item.isText()) << item.stringValue();
        tags.push_back(item.text());
    }
    EXPECT_EQ(tags, (std::vector<std::string>{"热", "7", "2.5", "", "18446744073709551616", "新"}));
}

struct ObjectsOnlyCase {
    const char* covers;
    std::vector<std::string> names;
};

class ObjectsOnlyList : public testing::TestWithParam<ObjectsOnlyCase> {};

TEST_P(ObjectsOnlyList, KeepsItsObjectsWhereverTheOtherElementsStand)
{
    auto answer = TestCoversData::create();
    // A list is set first, so each case also shows that a later list replaces the earlier one
    // rather than adding to it.
    answer->setModelFromValue(mapped(R"({"Covers":[{"Name":"earlier"}]})"));
    answer->setModelFromValue(mapped((std::string(R"({"Covers":)") + GetParam().covers + "}").c_str()));
    ASSERT_TRUE(answer->Covers().isList()) << GetParam().covers;
    std::vector<std::string> names;
    for (const auto& item : *answer->Covers().list()) {
        const auto cover = item.as<TestInfoData>();
        ASSERT_TRUE(cover) << GetParam().covers;
        names.push_back(cover->Name().text());
    }
    EXPECT_EQ(names, GetParam().names) << GetParam().covers;
}

// Each case pairs a Covers list with the names of the elements it must keep, in order; nested
// lists, scalars and null never count.
INSTANTIATE_TEST_SUITE_P(
    Table, ObjectsOnlyList,
    testing::Values(ObjectsOnlyCase{R"([{"Name":"a"},7,"b",null,true,[{"Name":"c"}],{"Name":"d"}])", {"a", "d"}},
                    ObjectsOnlyCase{R"([7,{"Name":"a"}])", {"a"}}, ObjectsOnlyCase{R"(["a",{"Name":"b"},2.5])", {"b"}},
                    ObjectsOnlyCase{R"([[{"Name":"a"}],{"Name":"b"}])", {"b"}},
                    // An object that sets none of the class's fields makes no element.
                    ObjectsOnlyCase{R"([{},{"Unknown":"x"},{"Name":null},{"Name":"a"}])", {"a"}},
                    ObjectsOnlyCase{R"([1,"a",null])", {}}, ObjectsOnlyCase{R"([])", {}}));

TEST_F(Mapping, ListWithoutAnElementClassMakesNoObjectsAndTheRestMaps)
{
    // Gift names NoSuchGift as its element class, and no class has that name, so its objects make
    // nothing, while keys after it, such as Token, still map.
    answer_->setModelFromValue(mapped(R"({"Gift":[{"Name":"g"}],"Token":"after"})"));
    ASSERT_TRUE(answer_->Gift().isList());
    EXPECT_TRUE(answer_->Gift().list()->empty());
    EXPECT_EQ(answer_->Token().text(), "after");
    // A class the app does not declare: the list is one of texts.
    answer_->setModelFromValue(mapped(R"({"Gift":[{"Name":"g"},"加油卡"]})"));
    ASSERT_EQ(answer_->Gift().list()->size(), 1u);
    EXPECT_EQ(answer_->Gift().list()->at(0).text(), "加油卡");

    auto table = core::makeDictionary();
    // An empty class table replaces the default one, so Cities has no element class left and its
    // object makes no element.
    answer_->setObjMapDic(table); // no entry for Cities
    answer_->setModelFromValue(mapped(R"({"Cities":[{"CityID":"1"}]})"));
    EXPECT_TRUE(answer_->Cities().list()->empty());
}

TEST_F(Mapping, AnAnswerKeyNamedLikeTheElementClassTableIsNotMapped)
{
    // Each value is sent under an answer key named like the class table. The table stays set and
    // Cities keeps mapping through it, both on this call and on the next one.
    for (const char* hostile : {R"(["x"])", R"({"Cities":"NoSuchClass"})", R"("x")", "null"}) {
        auto answer = TestAnswerData::create();
        answer->setModelFromValue(
            mapped((std::string(R"({"objMapDic":)") + hostile + R"(,"Cities":[{"CityID":"1"}],"Token":"t"})").c_str()));
        ASSERT_TRUE(answer->objMapDic()) << hostile;
        EXPECT_EQ(modelsOf<TestCitiesData>(answer->Cities()).size(), 1u) << hostile;
        EXPECT_EQ(answer->Token().text(), "t") << hostile;
        answer->setModelFromValue(mapped(R"({"Cities":[{"CityID":"2"},{"CityID":"3"}]})"));
        EXPECT_EQ(modelsOf<TestCitiesData>(answer->Cities()).size(), 2u) << hostile;
    }
}

TEST_F(Mapping, IntegersBeyond64BitsKeepEveryDigit)
{
    // Token gets 2^64 - 1 and MemberID a negative 21-digit number; both are kept as their exact
    // digits, not rounded.
    answer_->setModelFromValue(mapped(R"({"Token":18446744073709551615,"MemberID":-123456789012345678901})"));
    EXPECT_EQ(answer_->Token().text(), "18446744073709551615");
    EXPECT_EQ(answer_->MemberID().text(), "-123456789012345678901");
}

TEST_F(Mapping, ChildObjectIsRefilledInPlace)
{
    // Taken before any mapping: the model already holds an Info object, and later answers must
    // fill that same object.
    auto child = answer_->Info();
    answer_->setModelFromValue(mapped(R"({"Info":{"Name":"n1","Price":"10"}})"));
    answer_->setModelFromValue(mapped(R"({"Info":{"Name":"n2"}})"));
    EXPECT_EQ(answer_->Info(), child);
    EXPECT_EQ(child->Name().text(), "n2");
    EXPECT_EQ(child->Price().text(), "10"); // left out later, kept
}

TEST_F(Mapping, WrongKindsAreIgnored)
{
    // An object for a TEXT field, a text for a LIST field and a text for an OBJECT field are each
    // skipped, so unset fields stay unset and Info stays present.
    answer_->setModelFromValue(mapped(R"({"Token":"t","MemberID":{"a":1},"Cities":"text","Info":"text"})"));
    EXPECT_EQ(answer_->Token().text(), "t");
    EXPECT_TRUE(answer_->MemberID().isUnset());
    EXPECT_TRUE(answer_->Cities().isUnset());
    ASSERT_TRUE(answer_->Info());
    // A wrong kind never clears a field already set, so Token keeps t.
    answer_->setModelFromValue(mapped(R"({"Token":{"x":1},"Cities":[[1]]})"));
    EXPECT_EQ(answer_->Token().text(), "t");
}

TEST_F(Mapping, TopLevelValuesOtherThanObjectsChangeNothing)
{
    answer_->setToken(Value("kept"));
    // Only a JSON object maps. A list of objects, a text, a number, null and the text nil each
    // leave Token as it was set beforehand.
    for (const char* data : {R"([{"Token":"x"}])", R"("text")", "12", "null", R"("nil")", "[]"}) {
        answer_->setModelFromValue(mapped(data));
        EXPECT_EQ(answer_->Token().text(), "kept") << data;
    }
}

TEST_F(Mapping, EmptyListSetsAnEmptyList)
{
    // An empty JSON list differs from both null and unset: it sets Cities to an empty list.
    answer_->setModelFromValue(mapped(R"({"Cities":[]})"));
    ASSERT_TRUE(answer_->Cities().isList());
    EXPECT_TRUE(answer_->Cities().list()->empty());
}

} // namespace
