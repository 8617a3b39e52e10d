#include "platform/core/Json.h"

#include <gtest/gtest.h>

namespace {

using core::Value;

TEST(Json, KeepsKeyOrderAndNumberKinds)
{
    auto value = core::parseJson(R"({"z":1,"a":2.5,"m":true,"n":null,"t":"途沃","l":[1,"x",false]})");
    ASSERT_TRUE(value && value->isDictionary());
    const auto& d = *value->dictionary();
    std::vector<std::string> keys;
    for (const auto& [key, item] : d) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"z", "a", "m", "n", "t", "l"}));
    EXPECT_EQ(d.get("z").kind(), Value::Kind::Integer);
    EXPECT_EQ(d.get("a").kind(), Value::Kind::Real);
    EXPECT_EQ(d.get("m").kind(), Value::Kind::Boolean);
    EXPECT_TRUE(d.get("n").isNull());
    EXPECT_EQ(d.get("t").text(), "途沃");
    EXPECT_EQ(d.get("l").list()->at(2).kind(), Value::Kind::Boolean);
}

TEST(Json, RoundTripsTextExactly)
{
    const std::string text = R"({"b":[{"x":1,"y":-2.25}],"a":"line\nbreak \"quoted\" \\ 车险","c":false,"d":null,"e":12345678901234})";
    auto value = core::parseJson(text);
    ASSERT_TRUE(value);
    EXPECT_EQ(core::writeJson(*value), text);
}

TEST(Json, RejectsWhatIsNotJson)
{
    for (const char* text : {"", "<html>", "{\"a\":}", "{\"a\":1} trailing", "[1,2"}) {
        EXPECT_FALSE(core::parseJson(text)) << text;
    }
}

TEST(Json, AcceptsAnyTopLevelValue)
{
    EXPECT_EQ(core::parseJson("[1,2]")->list()->size(), 2u);
    EXPECT_EQ(core::parseJson("\"x\"")->text(), "x");
    EXPECT_EQ(core::parseJson("7")->integer(), 7);
}

} // namespace
