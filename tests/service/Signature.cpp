#include "tests/service/Signature.h"

#include <algorithm>
#include <cstdio>
#include <openssl/evp.h>

namespace fixture {

std::string md5Hex(std::string_view bytes)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr);
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02X", digest[i]);
        hex += pair;
    }
    return hex;
}

std::string expectedSignature(std::string_view prefix, const std::vector<std::pair<std::string, std::string>>& fields)
{
    std::vector<std::pair<std::string, std::string>> signed_;
    std::copy_if(fields.begin(), fields.end(), std::back_inserter(signed_), [](const auto& field) {
        // An empty value is a field the client holds as the empty text: its
        // name is signed. Fields without a value ("nil", null) never reach
        // a form, and a "nil" part of an upload is not signed.
        return field.first != "Signature" && field.second != "nil";
    });
    std::stable_sort(signed_.begin(), signed_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string text(prefix);
    for (const auto& [name, value] : signed_) {
        text += name;
        text += value;
    }
    return md5Hex(text);
}

} // namespace fixture
