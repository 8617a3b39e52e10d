#pragma once

#include "api/ZQDataModel.h"

#include <string>
#include <string_view>
#include <vector>

// Base of every request class. Every field but `Signature` is the form
// field of the same name.
class ZQParameterModel : public ZQDataModel {
public:
    ZQParameterModel() = default;

    static constexpr std::size_t kFieldCount = 1;

    [[nodiscard]] static const ZQModelClass& staticClass();
    [[nodiscard]] const ZQModelClass& modelClass() const override { return staticClass(); }

    [[nodiscard]] const core::Value& Signature() const { return valueForKey("Signature"); }
    void setSignature(core::Value value) { setValueForKey("Signature", std::move(value)); }

    // The fields that hold a value (unset ones left out), by name.
    [[nodiscard]] core::DictionaryPtr fieldDictionary() const;

    // The text that is digested: the prefix, then name and value of every
    // non-empty field but Signature, names in ascending code order.
    [[nodiscard]] std::string signatureText(std::string_view prefix) const;
    // Computes and sets Signature with the configured prefix.
    void sign();
};

// The upper-case hexadecimal MD5 digest of the text's bytes.
[[nodiscard]] std::string md5(std::string_view text);
// The dictionary's keys in ascending order of character codes.
[[nodiscard]] std::vector<std::string> allKeysSorted(const core::Dictionary& dictionary);
// The text by which a request field's value enters the signature and the
// upload's text part.
[[nodiscard]] std::string requestFieldText(const core::Value& value);
