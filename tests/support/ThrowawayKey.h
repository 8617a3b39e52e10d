#pragma once

#include <string>

struct evp_pkey_st;

namespace apptest {

// A merchant key made for one test: an RSA key whose private half is a PEM
// file in the temporary folder (the app's "alipay_key_file"), removed with
// the object, and whose public half checks the app's signatures.
class ThrowawayKey {
public:
    explicit ThrowawayKey(unsigned bits = 1024);
    ~ThrowawayKey();
    ThrowawayKey(const ThrowawayKey&) = delete;
    ThrowawayKey& operator=(const ThrowawayKey&) = delete;

    [[nodiscard]] const std::string& path() const { return path_; }
    [[nodiscard]] std::string privatePem() const { return privatePemOf(key_); }
    // Any key's private half as PEM text.
    [[nodiscard]] static std::string privatePemOf(evp_pkey_st* key);
    // Whether the signature, Base64 percent-escaped as the order string
    // carries it, is this key's SHA-1 RSA (PKCS #1 v1.5) signature of the text.
    [[nodiscard]] bool verifies(const std::string& text, const std::string& escapedSignature) const;

private:
    evp_pkey_st* key_;
    std::string path_;
};

} // namespace apptest
