#pragma once

#include "platform/core/BoundedFile.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct evp_pkey_st;

// Signs Alipay order strings with the merchant's RSA private key, in
// memory: SHA-1 digest, RSA signature by PKCS #1 v1.5, Base64 (standard
// alphabet, padded, one line), then percent-escaped so that it can stand
// in the order string ("+" "%2B", "/" "%2F", "=" "%3D").
class RSADataSigner {
public:
    // The signer of the key in the file: a PEM private key (PKCS #8 or
    // PKCS #1), or the Base64 text of a PKCS #8 key on its own. Nothing when
    // no file is named, it cannot be read or its key is not a sound RSA
    // private key; `error` then says which, without the key's text.
    [[nodiscard]] static std::unique_ptr<RSADataSigner> fromKeyFile(const std::string& path, std::string* error);
    // The text of the key file, read within its bound; nothing when no file
    // is named or it cannot be read, `error` then saying why ("the key file
    // cannot be read: it is not a regular file: a device") and `failure`,
    // where given, which (Missing where no file is named).
    [[nodiscard]] static std::optional<std::string> readKeyFile(const std::string& path, std::string* error,
                                                                core::BoundedFile::Failure* failure = nullptr);
    [[nodiscard]] static std::unique_ptr<RSADataSigner> fromKeyText(std::string_view text, std::string* error);

    // The most of a key file that is read: a PEM key of any usual size is a
    // few kilobytes.
    static constexpr std::size_t kKeyFileLimit = std::size_t{64} << 10;

    ~RSADataSigner();
    RSADataSigner(const RSADataSigner&) = delete;
    RSADataSigner& operator=(const RSADataSigner&) = delete;

    // The escaped signature of the text's bytes; nothing when signing fails.
    [[nodiscard]] std::optional<std::string> signString(std::string_view text) const;

    // A key's Base64 text wrapped as a PEM private-key block, 64 characters
    // a line, line breaks and blanks of the text dropped; PEM text as it is.
    [[nodiscard]] static std::string pemText(std::string_view keyText);

private:
    explicit RSADataSigner(evp_pkey_st* key) : key_(key) {}

    evp_pkey_st* key_;
};
