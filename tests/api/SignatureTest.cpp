/*
 * Tests the text a parameter model signs and its MD5 digest. The text is the prefix followed by
 * each set field's name and value, with the fields ordered by name in byte order and nil or unset
 * fields left out. sign() stores the digest, 32 upper-case hex characters, in the Signature field.
 * That field is not fed into later signatures.
 */
#include "TestModels.h"

#include <gtest/gtest.h>

namespace {

using core::Value;

// Digests computed independently with `printf TEXT | openssl md5`.
constexpr const char* kPrefix = "zq@tw";

TEST(Signature, SortedNamesAndValuesAfterThePrefix)
{
    TestLoginPara login;
    login.setMobile(Value("13800138000"));
    login.setVerifyCode(Value("1234"));
    EXPECT_EQ(login.signatureText(kPrefix), "zq@twMobile13800138000VerifyCode1234");
    EXPECT_EQ(md5(login.signatureText(kPrefix)), "BA5AD60056A68F4BF0BC80BB631BB7D0");
}

TEST(Signature, NoFieldsSignsThePrefixAlone)
{
    EXPECT_EQ(md5(TestLoginPara().signatureText(kPrefix)), "4BB218D574916C6D745091D34E771F32");
}

TEST(Signature, CapitalisedNamesSortBeforeLowerCaseOnes)
{
    TestPagePara page;
    page.setcount(Value("3"));
    page.setToken(Value("abc"));
    page.setPage(Value("1"));
    // Byte order puts the capitalised Page and Token before count.
    EXPECT_EQ(page.signatureText(kPrefix), "zq@twPage1Tokenabccount3");
    EXPECT_EQ(md5(page.signatureText(kPrefix)), "94535CB9AEB08A4AE699FEC6C9ED50C8");
}

TEST(Signature, NilAndUnsetAreLeftOutButTheEmptyTextAddsItsName)
{
    TestPagePara page;
    page.setName(Value("途沃车险"));
    page.setPage(Value("1"));
    page.setToken(Value(""));
    page.setcount(Value("nil"));
    // Token holding the empty text adds its name and nothing more, while count holding nil is left
    // out like an unset field.
    EXPECT_EQ(page.signatureText(kPrefix), "zq@twName途沃车险Page1Token");
    EXPECT_EQ(md5(page.signatureText(kPrefix)), "7371970BB8DB56B2DED200815D553E25");
}

TEST(Signature, AnEarlierSignatureNeverEntersTheNextOne)
{
    TestLoginPara login;
    login.setMobile(Value("13800138000"));
    login.setVerifyCode(Value("1234"));
    login.sign();
    const Value first = login.Signature();
    // Signing again gives the same digest, so the Signature set by the first sign() is not part of
    // the signed text.
    login.sign();
    EXPECT_EQ(login.Signature(), first);
    const std::string digest = login.Signature().text();
    EXPECT_EQ(digest.size(), 32u);
    // No lower-case hex letters, so the digest is upper-case.
    EXPECT_EQ(digest.find_first_of("abcdef"), std::string::npos);
}

} // namespace
