/*
 * Describes the base request class, whose only field is Signature, and computes the request
 * signature. sign() builds a text from the configured prefix, then each non-empty field other than
 * Signature as name and value, in ascending name order. It stores the upper-case hex MD5 of that
 * text in Signature. A field changed after sign() is not part of the stored signature, so every
 * other field should be set before signing.
 */
#include "api/ZQParameterModel.h"

#include "platform/core/Settings.h"

#include <algorithm>
#include <cstdio>
#include <openssl/evp.h>

const ZQModelClass& ZQParameterModel::staticClass()
{
    static const ZQModelClass& cls = ZQModelClass::define(
        "ZQParameterModel", &ZQDataModel::staticClass(),
        {ZQFieldInfo{"Signature", ZQFieldKind::Text, {}, nullptr, ZQFieldStart::Unset, false, false}},
        []() -> std::shared_ptr<ZQDataModel> { return std::make_shared<ZQParameterModel>(); });
    return cls;
}

std::string requestFieldText(const core::Value& value)
{
    // A photo enters the text as its object's description, not as a string value.
    if (value.isImage()) {
        return value.object()->description();
    }
    return value.stringValue();
}

core::DictionaryPtr ZQParameterModel::fieldDictionary() const
{
    auto fields = core::makeDictionary();
    const auto& keys = allKeys();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // Only unset fields are left out. Set fields that are empty stay in the dictionary, and
        // only signatureText skips them.
        if (!valueAt(i).isUnset()) {
            fields->set(keys[i], valueAt(i));
        }
    }
    return fields;
}

std::string ZQParameterModel::signatureText(std::string_view prefix) const
{
    const auto fields = fieldDictionary();
    std::string text(prefix);
    for (const auto& name : allKeysSorted(*fields)) {
        // Skipping Signature keeps an earlier signature out of the text, so signing twice gives
        // the same result.
        if (name == "Signature") {
            continue;
        }
        const core::Value& value = fields->get(name);
        if (core::isEmptyValue(value)) {
            continue;
        }
        // Nothing separates the parts. With prefix "k", Mobile "138" and Code "42", the text is
        // "kCode42Mobile138".
        text += name;
        text += requestFieldText(value);
    }
    return text;
}

void ZQParameterModel::sign() { setSignature(core::Value(md5(signatureText(core::Settings::current().signaturePrefix)))); }

std::string md5(std::string_view text)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // MD5 gives 16 bytes, so the hex text has 32 characters.
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr);
    std::string hex;
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        char byte[3];
        // The three-byte buffer holds the two digits and the terminator.
        std::snprintf(byte, sizeof byte, "%02X", digest[i]);
        hex += byte;
    }
    return hex;
}

std::vector<std::string> allKeysSorted(const core::Dictionary& dictionary)
{
    // Because keys sort by byte value, "Zip" sorts before "address".
    std::vector<std::string> keys;
    keys.reserve(dictionary.size());
    for (const auto& entry : dictionary) {
        keys.push_back(entry.first);
    }
    // std::string compares by unsigned char codes, as the platform's plain comparison.
    std::sort(keys.begin(), keys.end());
    return keys;
}
