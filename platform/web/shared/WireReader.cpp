/*
 * Reads little-endian numbers and length-prefixed texts from a byte view, moving at_ forward. The
 * first failed read sets ok_ false for good, so a caller can read a whole frame and then check
 * ok() once.
 */
#include "platform/web/shared/WireReader.h"

namespace web {

bool WireReader::need(std::size_t bytes)
{
    if (!ok_ || bytes > left()) {
        ok_ = false;
        return false;
    }
    return true;
}

std::uint8_t WireReader::byte()
{
    if (!need(1)) {
        return 0;
    }
    return static_cast<std::uint8_t>(bytes_[at_++]);
}

std::uint32_t WireReader::number()
{
    if (!need(4)) {
        return 0;
    }
    std::uint32_t value = 0;
    // Least significant byte first: the bytes 01 02 00 00 give 513.
    for (int i = 0; i < 4; ++i) {
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes_[at_++])) << (8 * i);
    }
    return value;
}

std::string WireReader::text() { return text(left()); }

std::string WireReader::text(std::size_t most)
{
    const std::uint32_t length = number();
    // A text that is too long fails the reader, so need below refuses it and nothing is consumed.
    if (length > most) {
        ok_ = false;
    }
    if (!need(length)) {
        return {};
    }
    std::string out(bytes_.substr(at_, length));
    at_ += length;
    return out;
}

std::size_t WireReader::count(std::size_t leastItemBytes)
{
    const std::uint32_t items = number();
    // With 10 bytes left and at least 4 bytes an item, 2 items fit and a count of 3 fails. A
    // leastItemBytes of 0 leaves the count unchecked.
    if (leastItemBytes > 0 && items > left() / leastItemBytes) {
        ok_ = false;
        return 0;
    }
    return items;
}

} // namespace web
