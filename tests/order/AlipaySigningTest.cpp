// The Alipay order string and its signature: the keys in the client's
// order with every value as it stands, and a signature that the key's
// public half verifies over exactly the string sent.

#include "order/AlixPayOrder.h"
#include "order/RSADataSigner.h"
#include "platform/core/Url.h"
#include "tests/support/ThrowawayKey.h"

#include <gtest/gtest.h>

#include <openssl/ec.h>
#include <openssl/evp.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

using apptest::ThrowawayKey;

// A file the test writes, removed after it.
class TempFile {
public:
    // The process id in the name keeps test processes from sharing one file.
    TempFile(const std::string& name, const std::string& contents)
        : path_(std::filesystem::temp_directory_path() / ("zentivo-" + std::to_string(::getpid()) + "-" + name))
    {
        std::ofstream(path_) << contents;
    }
    // Removed when the object goes out of scope, even if an assertion returns from the test early.
    ~TempFile() { std::filesystem::remove(path_); }
    [[nodiscard]] std::string path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

// The Base64 body of a PEM block on one line, as a merchant's key is handed out.
std::string bodyOnOneLine(const std::string& pem)
{
    std::string body;
    // Starts after the BEGIN line, then joins every line up to the first line starting with five
    // dashes, dropping the newlines.
    std::size_t at = pem.find('\n') + 1;
    while (at < pem.size() && pem.compare(at, 5, "-----") != 0) {
        const auto end = pem.find('\n', at);
        body += pem.substr(at, end - at);
        at = end + 1;
    }
    return body;
}

AlixPayOrder sampleOrder()
{
    // Sets the nine fields the description writes; the other four keys are constants.
    AlixPayOrder order;
    order.partner = "2088000000000001";
    order.seller = "2088000000000001";
    order.tradeNO = "UP201612140001";
    order.productName = "张三";
    order.productDescription = "松禾保险";
    order.amount = "2350.00";
    order.notifyURL = "http://pay.example.com/notify";
    order.returnUrl = "http://m.example.com/";
    order.showUrl = "http://m.example.com/";
    return order;
}

TEST(AlipayOrderStringTest, WritesTheThirteenKeysInTheClientsOrderWithQuotedValues)
{
    // Fixes the key order and the key names (seller as seller_id, tradeNO as out_trade_no and so
    // on), with every value in double quotes. The four constant keys sit among the others.
    EXPECT_EQ(sampleOrder().description(),
              "partner=\"2088000000000001\"&seller_id=\"2088000000000001\"&out_trade_no=\"UP201612140001\""
              "&subject=\"张三\"&body=\"松禾保险\"&total_fee=\"2350.00\""
              "&notify_url=\"http://pay.example.com/notify\"&service=\"mobile.securitypay.pay\""
              "&_input_charset=\"utf-8\"&payment_type=\"1\"&return_url=\"http://m.example.com/\""
              "&it_b_pay=\"1d\"&show_url=\"http://m.example.com/\"");
}

TEST(AlipayOrderStringTest, KeepsEveryKeyWhenItsValueIsEmptyAndWritesValuesUnchanged)
{
    AlixPayOrder order;
    order.productName = R"(A&B "C")";
    order.appName = "never written";
    order.extraParams = {{"extern_token", "x"}};
    // Empty fields still write key="". Quotes and & inside a value go in unescaped, appName is not
    // written, and extraParams follow after show_url.
    EXPECT_EQ(order.description(),
              "partner=\"\"&seller_id=\"\"&out_trade_no=\"\"&subject=\"A&B \"C\"\"&body=\"\"&total_fee=\"\""
              "&notify_url=\"\"&service=\"mobile.securitypay.pay\"&_input_charset=\"utf-8\"&payment_type=\"1\""
              "&return_url=\"\"&it_b_pay=\"1d\"&show_url=\"\"&extern_token=\"x\"");
}

TEST(AlipaySignatureTest, ThePublicKeyVerifiesTheSignatureOfTheOrderString)
{
    const ThrowawayKey key;
    std::string error;
    // fromKeyFile fills error with the reason it fails, which the assertion prints.
    const auto signer = RSADataSigner::fromKeyFile(key.path(), &error);
    ASSERT_NE(signer, nullptr) << error;

    const std::string text = sampleOrder().description();
    const auto signature = signer->signString(text);
    ASSERT_TRUE(signature.has_value());
    EXPECT_TRUE(key.verifies(text, *signature));
    // One extra character breaks verification, so the signature covers exactly the string given.
    EXPECT_FALSE(key.verifies(text + " ", *signature));
    // The same text signs the same (PKCS #1 v1.5 is deterministic).
    EXPECT_EQ(signer->signString(text), signature);
}

TEST(AlipaySignatureTest, TheBase64TextIsEscapedSoThatItStandsInTheOrderString)
{
    const ThrowawayKey key;
    const auto signer = RSADataSigner::fromKeyText(key.privatePem(), nullptr);
    ASSERT_NE(signer, nullptr);
    // A 1024-bit signature is 128 bytes: Base64 ends in one "=". Over a few
    // texts "+" and "/" show as well.
    bool sawPlus = false;
    bool sawSlash = false;
    for (int n = 0; n < 20; ++n) {
        const auto signature = signer->signString("order " + std::to_string(n));
        ASSERT_TRUE(signature.has_value());
        // The signature comes back percent-escaped: no raw +, / or = and no line break remain.
        EXPECT_EQ(signature->find_first_of("+/=\n"), std::string::npos) << *signature;
        // The single Base64 pad = appears escaped as %3D at the very end.
        EXPECT_EQ(signature->substr(signature->size() - 3), "%3D");
        const std::string base64 = core::percentUnescape(*signature);
        // 128 bytes of signature are 42 full 3-byte groups plus 2 bytes, so 42 × 4 + 4 = 172
        // Base64 characters, the last one =.
        EXPECT_EQ(base64.size(), 172u);
        sawPlus = sawPlus || signature->find("%2B") != std::string::npos;
        sawSlash = sawSlash || signature->find("%2F") != std::string::npos;
    }
    // Over 20 texts both escaped + and / must turn up, so escaping is shown for them as well as
    // for the pad.
    EXPECT_TRUE(sawPlus);
    EXPECT_TRUE(sawSlash);
}

TEST(AlipaySignatureTest, AKeyGivenAsBase64TextOnOneLineSignsAsItsPemFile)
{
    // A 2048-bit key whose Base64 body on one line, followed by CRLF, must sign exactly as the
    // full PEM does.
    const ThrowawayKey key(2048);
    const std::string pem = key.privatePem();
    const std::string body = bodyOnOneLine(pem);
    const auto signer = RSADataSigner::fromKeyText(body + "\r\n", nullptr);
    ASSERT_NE(signer, nullptr);
    EXPECT_EQ(signer->signString("abc"), RSADataSigner::fromKeyText(pem, nullptr)->signString("abc"));
}

TEST(AlipaySignatureTest, TheWrappedKeyNeverHasAnEmptyLine)
{
    // Lengths just under, at and at double the 64-character wrap width, plus a longer one, check
    // that a body ending on a line boundary gets no blank line before the footer.
    for (const std::size_t length : {63u, 64u, 128u, 848u}) {
        const std::string pem = RSADataSigner::pemText(std::string(length, 'A'));
        EXPECT_EQ(pem.find("\n\n"), std::string::npos) << length;
        // The footer with its newline is 26 characters and must end the text.
        EXPECT_EQ(pem.rfind("-----END PRIVATE KEY-----\n"), pem.size() - 26) << length;
    }
}

TEST(AlipaySignatureTest, WithoutASoundRsaKeyThereIsNoSigner)
{
    // A valid private key that is not RSA, so it passes the earlier checks and reaches the last
    // one.
    EVP_PKEY* ec = EVP_EC_gen("P-256");
    const std::string ecPem = ThrowawayKey::privatePemOf(ec);
    EVP_PKEY_free(ec);
    const TempFile garbage("garbage.pem", "not a key");
    const TempFile ecFile("ec.pem", ecPem);
    // One byte over kKeyFileLimit, the limit the expected message gives as 65536 bytes.
    const TempFile oversized("oversized.pem", std::string(RSADataSigner::kKeyFileLimit + 1, 'A'));
    // Each case fails at a different stage: no path, a missing file, a device rather than a
    // regular file, a file over the size limit, unreadable contents, and a key of the wrong type.
    // The exact message tells them apart.
    struct Case {
        std::string path;
        std::string error;
    };
    // A key file refused unread says why.
    for (const Case& c :
         {Case{"", "no key file is set"},
          Case{"/nonexistent/zentivo/key.pem", "the key file cannot be read: No such file or directory"},
          Case{"/dev/zero", "the key file cannot be read: it is not a regular file: a device"},
          Case{oversized.path(), "the key file cannot be read: it is larger than 65536 bytes, the most it may hold"},
          Case{garbage.path(), "the key file holds no readable private key"},
          Case{ecFile.path(), "the key file's key is not a sound RSA private key"}}) {
        // A fresh error string for each case, so an earlier message cannot carry over.
        std::string error;
        EXPECT_EQ(RSADataSigner::fromKeyFile(c.path, &error), nullptr) << c.path;
        EXPECT_EQ(error, c.error) << c.path;
    }
}

} // namespace
