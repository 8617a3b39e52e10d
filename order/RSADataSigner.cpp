#include "order/RSADataSigner.h"

#include "platform/core/BoundedFile.h"
#include "platform/core/Url.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <cctype>
#include <vector>

namespace {

constexpr std::size_t kPemLineLength = 64;

void fail(std::string* error, const std::string& reason)
{
    ERR_clear_error();
    if (error) {
        *error = reason;
    }
}

// An encrypted key is refused rather than asked for its passphrase.
int noPassphrase(char*, int, int, void*) { return 0; }

struct PkeyContextFree {
    void operator()(EVP_PKEY_CTX* context) const { EVP_PKEY_CTX_free(context); }
};
struct DigestContextFree {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};
struct BioFree {
    void operator()(BIO* bio) const { BIO_free(bio); }
};

bool isSoundRsaPrivateKey(EVP_PKEY* key)
{
    if (EVP_PKEY_base_id(key) != EVP_PKEY_RSA) {
        return false;
    }
    const std::unique_ptr<EVP_PKEY_CTX, PkeyContextFree> context(EVP_PKEY_CTX_new(key, nullptr));
    return context && EVP_PKEY_check(context.get()) == 1;
}

} // namespace

std::string RSADataSigner::pemText(std::string_view keyText)
{
    if (keyText.find("-----BEGIN") != std::string_view::npos) {
        return std::string(keyText);
    }
    std::string base64;
    for (const char c : keyText) {
        if (!std::isspace(static_cast<unsigned char>(c))) {
            base64 += c;
        }
    }
    std::string pem = "-----BEGIN PRIVATE KEY-----\n";
    for (std::size_t at = 0; at < base64.size(); at += kPemLineLength) {
        pem += base64.substr(at, kPemLineLength) + "\n";
    }
    return pem + "-----END PRIVATE KEY-----\n";
}

std::optional<std::string> RSADataSigner::readKeyFile(const std::string& path, std::string* error,
                                                      core::BoundedFile::Failure* failure)
{
    if (path.empty()) {
        fail(error, "no key file is set");
        if (failure) {
            *failure = core::BoundedFile::Failure::Missing;
        }
        return std::nullopt;
    }
    std::string why;
    auto text = core::BoundedFile::read(path, kKeyFileLimit, why, failure);
    if (!text) {
        fail(error, "the key file cannot be read: " + why);
    }
    return text;
}

std::unique_ptr<RSADataSigner> RSADataSigner::fromKeyFile(const std::string& path, std::string* error)
{
    const auto text = readKeyFile(path, error);
    return text ? fromKeyText(*text, error) : nullptr;
}

std::unique_ptr<RSADataSigner> RSADataSigner::fromKeyText(std::string_view text, std::string* error)
{
    const std::string pem = pemText(text);
    const std::unique_ptr<BIO, BioFree> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    EVP_PKEY* key = bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, noPassphrase, nullptr) : nullptr;
    if (!key) {
        fail(error, "the key file holds no readable private key");
        return nullptr;
    }
    if (!isSoundRsaPrivateKey(key)) {
        EVP_PKEY_free(key);
        fail(error, "the key file's key is not a sound RSA private key");
        return nullptr;
    }
    return std::unique_ptr<RSADataSigner>(new RSADataSigner(key));
}

RSADataSigner::~RSADataSigner() { EVP_PKEY_free(key_); }

std::optional<std::string> RSADataSigner::signString(std::string_view text) const
{
    const std::unique_ptr<EVP_MD_CTX, DigestContextFree> context(EVP_MD_CTX_new());
    std::size_t length = 0;
    // RSA signs by PKCS #1 v1.5 unless told otherwise.
    if (!context || EVP_DigestSignInit(context.get(), nullptr, EVP_sha1(), nullptr, key_) != 1 ||
        EVP_DigestSign(context.get(), nullptr, &length, nullptr, 0) != 1) {
        fail(nullptr, "");
        return std::nullopt;
    }
    std::vector<unsigned char> signature(length);
    if (EVP_DigestSign(context.get(), signature.data(), &length, reinterpret_cast<const unsigned char*>(text.data()),
                       text.size()) != 1) {
        fail(nullptr, "");
        return std::nullopt;
    }
    std::string base64(4 * ((length + 2) / 3), '\0');
    const int written =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(base64.data()), signature.data(), static_cast<int>(length));
    base64.resize(static_cast<std::size_t>(written));
    return core::percentEscape(base64);
}
