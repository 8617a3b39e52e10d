// Every list of every answer class keeps only the elements of its kind,
// wherever the others stand: a list of models one element object for each
// JSON object that makes a row, in order (an empty object, one that sets
// none of the class's fields or lacks the field its rows are known by, or
// holds only blanks of any script there, makes none); a list of texts its
// texts and numbers.

#include "api/endpoints/AllEndpoints.h"
#include "platform/core/Json.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// A list field of an answer class.
struct AnswerList {
    const ZQModelClass* owner;
    std::size_t index;

    [[nodiscard]] const ZQFieldInfo& field() const { return owner->fields()[index]; }
    [[nodiscard]] bool holdsTexts() const { return field().kind == ZQFieldKind::List && !field().classGetter; }
    [[nodiscard]] const ZQModelClass* element() const { return field().classGetter ? &field().classGetter() : nullptr; }
};

void collectLists(const ZQModelClass& cls, std::set<std::string>& seen, std::vector<AnswerList>& out)
{
    if (!seen.insert(cls.name()).second) {
        return;
    }
    const auto& fields = cls.fields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const auto& field = fields[i];
        if (field.kind == ZQFieldKind::List || (field.kind == ZQFieldKind::Object && field.listed)) {
            out.push_back({&cls, i});
        }
        if (field.classGetter) {
            collectLists(field.classGetter(), seen, out);
        }
    }
}

// The lists of every endpoint's answer class and of the classes it holds.
std::vector<AnswerList> everyAnswerList()
{
    std::set<std::string> seen;
    std::vector<AnswerList> out;
#define ZQ_COLLECT_LISTS(Class) collectLists(Class::Result::staticClass(), seen, out);
    ZQ_ALL_ENDPOINTS(ZQ_COLLECT_LISTS)
#undef ZQ_COLLECT_LISTS
    return out;
}

enum class Stray { Number, Text, Null, List, Empty, Keyless, IdeographicSpaceKey, NoBreakSpaceKey };
enum class Where { First, Later };

struct ListCase {
    AnswerList list;
    Stray stray;
    Where where;
};

std::vector<ListCase> everyListCase()
{
    std::vector<ListCase> out;
    for (const auto& list : everyAnswerList()) {
        for (const Stray stray : {Stray::Number, Stray::Text, Stray::Null, Stray::List, Stray::Empty, Stray::Keyless,
                                  Stray::IdeographicSpaceKey, Stray::NoBreakSpaceKey}) {
            for (const Where where : {Where::First, Where::Later}) {
                out.push_back({list, stray, where});
            }
        }
    }
    return out;
}

std::string listCaseName(const testing::TestParamInfo<ListCase>& info)
{
    static const char* const strays[] = {
        "number", "text", "null", "list", "empty", "keyless", "ideographic_space_key", "no_break_space_key"};
    const auto& c = info.param;
    return c.list.owner->name() + "_" + c.list.field().key + "_" + strays[static_cast<int>(c.stray)] + "_" +
           (c.where == Where::First ? "first" : "later");
}

// The field each object of the answer carries its own mark in: the one its
// rows are known by, else the class's first text field.
std::string markKey(const ZQModelClass& element)
{
    if (const ZQFieldInfo* key = element.keyField()) {
        return key->key;
    }
    for (const auto& field : element.fields()) {
        if (field.kind == ZQFieldKind::Text) {
            return field.key;
        }
    }
    return {};
}

// An object that makes no row of the element class: every other text
// field of the class set but the one its rows are known by (that one blank
// when `blankKey` is given), or, for a class that declares none (and for a
// list of texts), only names the class lacks.
std::string keylessObject(const ZQModelClass* element, const char* blankKey = nullptr)
{
    const ZQFieldInfo* key = element ? element->keyField() : nullptr;
    std::string fields = R"("未知字段":"甲")";
    if (key && blankKey) {
        fields += ",\"" + key->key + "\":\"" + blankKey + "\"";
    }
    for (const auto& field : key ? element->fields() : std::vector<ZQFieldInfo>{}) {
        if (field.kind == ZQFieldKind::Text && field.key != key->key) {
            fields += ",\"" + field.key + R"(":"丙")";
        }
    }
    return "{" + fields + "}";
}

class AnswerLists : public testing::TestWithParam<ListCase> {
protected:
    // The answer: the list's two proper elements with the stray before
    // them or between them.
    [[nodiscard]] std::string listJson(const std::string& one, const std::string& two) const
    {
        static const char* const strays[] = {"7", R"("七")", "null", nullptr, "{}", nullptr, nullptr, nullptr};
        const auto& c = GetParam();
        std::string stray = c.stray == Stray::List ? "[" + one + "]" : "";
        const ZQModelClass* element = c.list.holdsTexts() ? nullptr : c.list.element();
        if (c.stray == Stray::Keyless) {
            stray = keylessObject(element);
        } else if (c.stray == Stray::IdeographicSpaceKey) {
            stray = keylessObject(element, "\u3000 ");
        } else if (c.stray == Stray::NoBreakSpaceKey) {
            stray = keylessObject(element, " \u00a0");
        } else if (c.stray != Stray::List) {
            stray = strays[static_cast<int>(c.stray)];
        }
        return c.where == Where::First ? "[" + stray + "," + one + "," + two + "]"
                                       : "[" + one + "," + stray + "," + two + "]";
    }

    [[nodiscard]] core::Value mapOntoOwner(const std::string& list) const
    {
        const auto& c = GetParam();
        auto answer = std::static_pointer_cast<ZQResultModel>(c.list.owner->create());
        const auto data = core::parseJson("{\"" + c.list.field().key + "\":" + list + "}");
        EXPECT_TRUE(data) << list;
        answer->setModelFromValue(data ? *data : core::Value());
        return answer->valueAt(c.list.index);
    }
};

TEST_P(AnswerLists, KeepOnlyTheElementsOfTheirKindInOrder)
{
    const auto& c = GetParam();
    if (c.list.holdsTexts()) {
        const auto made = mapOntoOwner(listJson(R"("甲")", R"("乙")"));
        ASSERT_TRUE(made.isList());
        std::vector<std::string> texts;
        for (const auto& item : *made.list()) {
            ASSERT_TRUE(item.isText()) << item.stringValue();
            texts.push_back(item.text());
        }
        // A number is shown as its text, where it stands; null and a list drop out.
        std::vector<std::string> expected{"甲", "乙"};
        if (c.stray == Stray::Number || c.stray == Stray::Text) {
            const std::string kept = c.stray == Stray::Number ? "7" : "七";
            expected.insert(c.where == Where::First ? expected.begin() : expected.begin() + 1, kept);
        }
        EXPECT_EQ(texts, expected);
        return;
    }
    const ZQModelClass* element = c.list.element();
    const std::string key = element ? markKey(*element) : std::string();
    const auto object = [&key](const char* mark) {
        return key.empty() ? std::string("{}") : "{\"" + key + "\":\"" + mark + "\"}";
    };
    const auto made = mapOntoOwner(listJson(object("甲"), object("乙")));
    ASSERT_TRUE(made.isList());
    if (!element) {
        EXPECT_TRUE(made.list()->empty()); // no such class: nothing is made
        return;
    }
    std::vector<std::string> marks;
    for (const auto& item : *made.list()) {
        const auto model = item.as<ZQDataModel>();
        ASSERT_TRUE(model) << item.stringValue();
        EXPECT_EQ(model->className(), element->name());
        marks.push_back(key.empty() ? "" : model->valueForKey(key).text());
    }
    const std::vector<std::string> expected =
        key.empty() ? std::vector<std::string>{"", ""} : std::vector<std::string>{"甲", "乙"};
    EXPECT_EQ(marks, expected);
}

INSTANTIATE_TEST_SUITE_P(EveryAnswer, AnswerLists, testing::ValuesIn(everyListCase()), listCaseName);

TEST(AnswerListsTable, KeyTheRowsOfOrdersAddressesProductsCitiesAndCovers)
{
    std::map<std::string, std::string> keys;
    for (const auto& list : everyAnswerList()) {
        const ZQModelClass* element = list.holdsTexts() ? nullptr : list.element();
        if (const ZQFieldInfo* key = element ? element->keyField() : nullptr) {
            keys[element->name()] = key->key;
        }
    }
    const std::map<std::string, std::string> expected{
        {"OrderListData", "SafeOrderID"}, {"ListDara", "AddrID"},        {"OakProductInfo", "ProductID"},
        {"OakProductData", "ProductID"},  {"CitiesData", "CityID"},      {"CityStation", "CityStationID"},
        {"Station", "CityStationID"},     {"BaseInsuranceData", "Name"}, {"ExtraInsuranceData", "Name"},
        {"StrictInsuranceData", "Name"},  {"NoEvenData", "Name"},        {"OakInsuranceList", "Name"},
        {"InsuranceData", "Name"},        {"TuvocheInsureData", "Name"}, {"InsturancesData", "Name"}};
    EXPECT_EQ(keys, expected);
}

TEST(AnswerListsTable, HoldsTheListsThatDrawRows)
{
    std::set<std::string> lists;
    for (const auto& list : everyAnswerList()) {
        lists.insert(list.owner->name() + "." + list.field().key + (list.holdsTexts() ? " texts" : ""));
    }
    for (const char* expected :
         {"ListData.scoreRank", "ZQCitiesData.Cities", "InsuranceTypeData.BaseInsurance",
          "ZQInsuranceListData.OakProductArr", "ZQFastedData.Insturances", "ZQAdData.ads", "ZQOrderListData.List",
          "ZQOrderShowData.ProductList", "ZQOrderShowData.OakProduct", "ZQLocationListData.List",
          "ZQCarModelData.CarList texts", "InsuranceCompany.Gift texts", "OakProductInfo.Tags texts",
          "InsturancesData.Range texts"}) {
        EXPECT_EQ(lists.count(expected), 1u) << expected;
    }
    EXPECT_GE(lists.size(), 40u);
}

} // namespace
