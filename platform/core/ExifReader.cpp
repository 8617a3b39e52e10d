/*
 * Finds a JPEG's EXIF orientation by walking its header segments up to the first APP1 segment that
 * opens with the EXIF signature, then reading the first directory of the TIFF block inside it.
 * TiffBlock reads numbers in the block's own byte order, and every read is bounds-checked; a
 * missing or unreadable tag gives 1.
 */
#include "platform/core/ExifReader.h"

#include "platform/core/ImageHeader.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace core {

namespace {

constexpr std::uint16_t kOrientationTag = 0x0112;

// Reads 16- and 32-bit numbers of the TIFF block in its own byte order.
struct TiffBlock {
    const std::uint8_t* bytes;
    std::size_t size;
    bool littleEndian;

    // Checking count <= size - offset after offset <= size means a huge offset read from the file
    // can neither overflow a sum nor wrap the subtraction.
    [[nodiscard]] bool has(std::size_t offset, std::size_t count) const { return offset <= size && count <= size - offset; }

    [[nodiscard]] std::uint16_t u16(std::size_t at) const
    {
        return littleEndian ? static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8))
                            : static_cast<std::uint16_t>((bytes[at] << 8) | bytes[at + 1]);
    }

    [[nodiscard]] std::uint32_t u32(std::size_t at) const
    {
        const std::uint32_t high = u16(littleEndian ? at + 2 : at);
        const std::uint32_t low = u16(littleEndian ? at : at + 2);
        return (high << 16) | low;
    }
};

int orientationTag(const TiffBlock& tiff)
{
    if (!tiff.has(0, 8)) {
        return 1;
    }
    const std::size_t ifd = tiff.u32(4);
    if (!tiff.has(ifd, 2)) {
        return 1;
    }
    const std::size_t entries = tiff.u16(ifd);
    for (std::size_t i = 0; i < entries; ++i) {
        // A directory is a 2-byte entry count followed by 12-byte entries, with the tag first and
        // a short value at byte 8. For example, entry 3 of a directory at offset 8 starts at 8 + 2
        // + 36 = 46.
        const std::size_t entry = ifd + 2 + i * 12;
        if (!tiff.has(entry, 12)) {
            return 1;
        }
        if (tiff.u16(entry) == kOrientationTag) {
            return tiff.u16(entry + 8);
        }
    }
    return 1;
}

// The orientation in one APP1 segment's payload, or 0 when it is not EXIF.
int fromApp1(const std::uint8_t* payload, std::size_t size)
{
    // Fourteen bytes cover the 6-byte signature and the 8-byte TIFF header, so the byte-order
    // bytes and orientationTag's first check have bytes to read.
    if (size < 14 || std::memcmp(payload, "Exif\0\0", 6) != 0) {
        return 0;
    }
    const std::uint8_t* tiff = payload + 6;
    if (tiff[0] == 'I' && tiff[1] == 'I') {
        return orientationTag({tiff, size - 6, true});
    }
    if (tiff[0] == 'M' && tiff[1] == 'M') {
        return orientationTag({tiff, size - 6, false});
    }
    return 0;
}

} // namespace

Orientation ExifReader::orientation(const Data& jpeg)
{
    Orientation found = Orientation::Up;
    ImageHeader::eachJpegSegment(jpeg, [&found](std::uint8_t marker, const std::uint8_t* payload, std::size_t size) {
        // Only APP1 segments are looked into, and a zero keeps the walk going. The first EXIF
        // segment ends the walk even without the tag, because orientationTag then gives 1.
        const int tag = marker == 0xE1 ? fromApp1(payload, size) : 0;
        if (tag != 0) {
            found = orientationFromExif(tag);
            return false;
        }
        return true;
    });
    return found;
}

} // namespace core
