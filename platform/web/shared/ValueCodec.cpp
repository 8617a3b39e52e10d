/*
 * Encodes a value as a one-byte kind tag followed by its payload, and reads it back either
 * leniently (decode) or strictly (read). Integers and reals are the raw bytes of an int64 or a
 * double in this machine's byte order. A text follows its tag as it is, and lists and dictionaries
 * follow 'j' as JSON.
 */
#include "platform/web/shared/ValueCodec.h"

#include "platform/core/Json.h"

#include <cstdint>
#include <cstring>

namespace web {

namespace {

template <typename Number>
std::string bytesOf(char tag, Number number)
{
    // The tag and then the number's bytes: 9 bytes for an integer or a real.
    std::string out(1 + sizeof number, tag);
    std::memcpy(out.data() + 1, &number, sizeof number);
    return out;
}

template <typename Number>
bool numberOf(std::string_view bytes, Number& number)
{
    // A length short or long by even one byte is no number.
    if (bytes.size() != 1 + sizeof number) {
        return false;
    }
    std::memcpy(&number, bytes.data() + 1, sizeof number);
    return true;
}

} // namespace

std::string ValueCodec::encode(const core::Value& value)
{
    switch (value.kind()) {
    case core::Value::Kind::Null: return "n";
    case core::Value::Kind::Text: return "t" + value.text();
    case core::Value::Kind::Integer: return bytesOf('i', value.integer());
    case core::Value::Kind::Real: return bytesOf('r', value.real());
    case core::Value::Kind::Boolean: return value.boolean() ? "b1" : "b0";
    case core::Value::Kind::List:
    case core::Value::Kind::Dictionary: return "j" + core::writeJson(value);
    default: return "u";
    }
}

core::Value ValueCodec::decode(std::string_view bytes)
{
    if (bytes.empty()) {
        return {};
    }
    switch (bytes.front()) {
    case 'n': return bytes.size() == 1 ? core::Value::null() : core::Value();
    case 't': return core::Value(bytes.substr(1));
    // Decoding is lenient here: any 'b' bytes other than "b1" read as false.
    case 'b': return bytes == "b1" ? core::Value(true) : core::Value(false);
    case 'i': {
        std::int64_t number = 0;
        return numberOf(bytes, number) ? core::Value(number) : core::Value();
    }
    case 'r': {
        double number = 0;
        return numberOf(bytes, number) ? core::Value(number) : core::Value();
    }
    case 'j': {
        auto parsed = core::parseJson(bytes.substr(1));
        return parsed && (parsed->isList() || parsed->isDictionary()) ? std::move(*parsed) : core::Value();
    }
    default: return {};
    }
}

bool ValueCodec::isList(std::string_view bytes) { return !bytes.empty() && bytes.front() == 'j'; }

std::optional<core::Value> ValueCodec::read(std::string_view bytes)
{
    // "u" needs its own case: decode gives unset for it, as it does for broken bytes, and the
    // check below refuses unset.
    if (bytes == "u") {
        return core::Value();
    }
    if (isList(bytes)) {
        return std::nullopt; // not parsed: no tree of a page's making is built
    }
    core::Value value = decode(bytes);
    // Only the bytes the value is written as: no number cut short, no
    // truth but "b0" and "b1".
    if (value.isUnset() || encode(value) != bytes) {
        return std::nullopt;
    }
    return value;
}

} // namespace web
