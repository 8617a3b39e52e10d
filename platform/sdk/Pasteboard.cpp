/*
 * Holds a single text value and records each read and write; a read before any write gives an
 * empty string.
 */
#include "platform/sdk/Pasteboard.h"

namespace sdk {

void Pasteboard::setString(const std::string& text)
{
    record("setString", {core::Value(text)});
    text_ = text;
}

std::string Pasteboard::string()
{
    record("string");
    return text_;
}

} // namespace sdk
