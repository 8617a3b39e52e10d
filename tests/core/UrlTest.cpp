#include "platform/core/Url.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(Url, ParsesAddressesWithAndWithoutSlashes)
{
    const auto web = core::Url::parse("http://127.0.0.1:8080/safe/index?x=1&y=%E8%BD%A6#/help");
    EXPECT_EQ(web.scheme, "http");
    EXPECT_EQ(web.host, "127.0.0.1");
    EXPECT_EQ(web.port, 8080);
    EXPECT_EQ(web.path, "/safe/index");
    EXPECT_EQ(web.fragment, "/help");
    ASSERT_EQ(web.queryItems().size(), 2u);
    EXPECT_EQ(web.queryItems()[1].second, "车");

    const auto bare = core::Url::parse("tq:order");
    EXPECT_EQ(bare.scheme, "tq");
    EXPECT_EQ(bare.host, "");
    EXPECT_EQ(bare.path, "order");

    const auto slashed = core::Url::parse("tq://order");
    EXPECT_EQ(slashed.scheme, "tq");
    EXPECT_EQ(slashed.host, "order");

    const auto pay = core::Url::parse("Zentivo://safepay/?x=1");
    EXPECT_EQ(pay.host, "safepay");
}

// The one check of the bytes no address may hold, which both the trusted
// hosts and the settings' addresses use: a byte of a character beyond
// ASCII is none of them.
TEST(Url, AnAddressHoldingABlankAControlOrABackslashIsUnusual)
{
    const struct {
        std::string address;
        bool unusual;
    } cases[] = {
        {"http://m.example.cn:8443/a/b?c=1&d=%20#e", false},
        {"https://例子.cn/车险?城市=杭州", false},
        {"", false},
        {"http://other\\@maker/", true},
        {"http://m.example.cn/a b", true},
        {"http://m.example.cn/\t", true},
        {"http://m.example.cn/\n", true},
        {std::string("http://m.example.cn/\0", 21), true},
        {"http://m.example.cn/\x7F", true},
        {"http://m.example.cn/\x1b[2J", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(core::Url::holdsUnusualCharacter(c.address), c.unusual) << c.address;
    }
}

TEST(Url, APortAnIntCannotHoldIsNoPort)
{
    const auto far = core::Url::parse("http://m.example.cn:99999999999999999999/a");
    EXPECT_EQ(far.host, "m.example.cn");
    EXPECT_EQ(far.port, 0);
    EXPECT_EQ(far.path, "/a");
}

TEST(Url, EscapesUtf8AndTheGivenExtraCharacters)
{
    EXPECT_EQ(core::percentEscape("车险 a+b", ""), "%E8%BD%A6%E9%99%A9%20a%2Bb");
    EXPECT_EQ(core::percentEscape("a/b=c", "!*'();:@&=+$,/?%#[]"), "a%2Fb%3Dc");
    EXPECT_EQ(core::escapeForUrl("http://h/a b?q=车"), "http://h/a%20b?q=%E8%BD%A6");
    EXPECT_EQ(core::escapeForUrl("http://h/?q=%E8%bd%A6&off=50%&x=%2G%"), "http://h/?q=%E8%bd%A6&off=50%25&x=%252G%25");
    EXPECT_EQ(core::percentUnescape("%E8%BD%A6%2"), "车%2");
    EXPECT_EQ(core::formEscape("a b&c=d+e"), "a%20b%26c%3Dd%2Be");
}

TEST(Url, StrictDecodingDecodesUtf8OrReportsWhatItCannotDecode)
{
    struct Decoding {
        const char* escaped;
        std::optional<std::string> decoded;
    };
    const Decoding decodings[] = {
        {"tq:product-detail:1%3A2", "tq:product-detail:1:2"},
        {"%E8%BD%A6%e9%99%a9", "车险"},
        {"plain text", "plain text"},
        {"", ""},
        {"100%", std::nullopt},
        {"%2", std::nullopt},
        {"%zz", std::nullopt},
        {"%E8%BD", std::nullopt},
        {"%FF", std::nullopt},
        {"%C0%AF", std::nullopt},
    };
    for (const auto& d : decodings) {
        EXPECT_EQ(core::percentDecode(d.escaped), d.decoded) << d.escaped;
    }
}

} // namespace
