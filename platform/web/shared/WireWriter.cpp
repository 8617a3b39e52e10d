/*
 * Appends numbers least significant byte first, and texts as a 4-byte length and then their bytes,
 * to one growing string that take() hands over.
 */
#include "platform/web/shared/WireWriter.h"

namespace web {

void WireWriter::number(std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8) {
        out_ += static_cast<char>((value >> shift) & 0xFF);
    }
}

void WireWriter::text(std::string_view text)
{
    number(static_cast<std::uint32_t>(text.size()));
    out_.append(text);
}

} // namespace web
