/*
 * Typed readers over core::Dictionary: each looks the key up once and checks the value's kind
 * before reading it. Numbers and texts both pass the numeric readers, so a text such as "12" reads
 * as 12.
 */
#include "shell/DictionaryUtils.h"

namespace DictionaryUtils {

namespace {

// A number or a text, whose readings count; nothing else does.
bool readable(const core::Value& value) { return value.isNumber() || value.isText(); }

} // namespace

core::Value stringForKey(const core::Dictionary& dictionary, std::string_view key)
{
    const core::Value& value = dictionary.get(key);
    // A number under the key is not turned into text; it reads as an empty value.
    return value.isText() ? value : core::Value();
}

core::ListPtr arrayForKey(const core::Dictionary& dictionary, std::string_view key)
{
    return dictionary.get(key).list();
}

core::DictionaryPtr dictionaryForKey(const core::Dictionary& dictionary, std::string_view key)
{
    return dictionary.get(key).dictionary();
}

std::int64_t integerForKey(const core::Dictionary& dictionary, std::string_view key)
{
    const core::Value& value = dictionary.get(key);
    return readable(value) ? value.intValue() : 0;
}

float floatForKey(const core::Dictionary& dictionary, std::string_view key)
{
    // Narrows the double reading, so it follows doubleForKey's rules.
    return static_cast<float>(doubleForKey(dictionary, key));
}

double doubleForKey(const core::Dictionary& dictionary, std::string_view key)
{
    const core::Value& value = dictionary.get(key);
    return readable(value) ? value.doubleValue() : 0;
}

} // namespace DictionaryUtils
