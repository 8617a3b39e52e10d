/*
 * Makes a fresh RSA key and writes its private PEM to a temporary file unique to this process and
 * call. The file is removed and the key freed on destruction. verifies checks a SHA-1 RSA
 * signature given as percent-escaped base64.
 */
#include "tests/support/ThrowawayKey.h"

#include "platform/core/Url.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

#include <unistd.h>

namespace apptest {

namespace {

std::string uniquePath()
{
    static std::atomic<int> counter{0};
    // The process id keeps concurrent test processes apart, and the atomic counter keeps keys made
    // within one process apart, even across threads.
    const auto name = "zentivo-merchant-key-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".pem";
    return (std::filesystem::temp_directory_path() / name).string();
}

} // namespace

ThrowawayKey::ThrowawayKey(unsigned bits) : key_(EVP_RSA_gen(bits)), path_(uniquePath())
{
    // The key is checked before anything is written, because privatePem needs a real key.
    if (!key_) {
        throw std::runtime_error("cannot make an RSA key");
    }
    std::ofstream(path_) << privatePem();
}

ThrowawayKey::~ThrowawayKey()
{
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
    EVP_PKEY_free(key_);
}

std::string ThrowawayKey::privatePemOf(EVP_PKEY* key)
{
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr);
    char* data = nullptr;
    const long length = BIO_get_mem_data(bio, &data);
    // BIO_get_mem_data only points into the BIO's buffer, so the text is copied before BIO_free
    // releases it.
    std::string pem(data, static_cast<std::size_t>(length));
    BIO_free(bio);
    return pem;
}

bool ThrowawayKey::verifies(const std::string& text, const std::string& escapedSignature) const
{
    const std::string base64 = core::percentUnescape(escapedSignature);
    // Whole base64 groups only: a length under 4 or not a multiple of 4 is refused before
    // decoding.
    if (base64.size() < 4 || base64.size() % 4 != 0) {
        return false;
    }
    std::vector<unsigned char> signature(base64.size());
    int length = EVP_DecodeBlock(signature.data(), reinterpret_cast<const unsigned char*>(base64.data()),
                                 static_cast<int>(base64.size()));
    if (length < 0) {
        return false;
    }
    // EVP_DecodeBlock counts '=' padding as zero bytes, so they are taken off: 344 characters
    // ending in "==" decode to 258 bytes, of which 256 are the signature.
    length -= static_cast<int>(std::count(base64.end() - 2, base64.end(), '='));
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    const bool ok = EVP_DigestVerifyInit(context, nullptr, EVP_sha1(), nullptr, key_) == 1 &&
                    EVP_DigestVerify(context, signature.data(), static_cast<std::size_t>(length),
                                     reinterpret_cast<const unsigned char*>(text.data()), text.size()) == 1;
    EVP_MD_CTX_free(context);
    return ok;
}

} // namespace apptest
