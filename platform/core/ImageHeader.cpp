#include "platform/core/ImageHeader.h"

#include <algorithm>
#include <array>
#include <climits>

namespace core {

namespace {

std::uint32_t bigEndian(const std::uint8_t* bytes, std::size_t count)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        value = (value << 8) | bytes[i];
    }
    return value;
}

int clampedSide(std::uint32_t side) { return static_cast<int>(std::min<std::uint32_t>(side, INT_MAX)); }

std::optional<PixelSize> pngSize(const Data& png)
{
    // The signature, then the first chunk: its length, "IHDR", width and height.
    constexpr std::size_t kSizeAt = ImageHeader::kPngSignature.size() + 8;
    if (png.size() < kSizeAt + 8 ||
        !std::equal(ImageHeader::kPngSignature.begin(), ImageHeader::kPngSignature.end(), png.begin()) ||
        !std::equal(png.begin() + 12, png.begin() + 16, "IHDR")) {
        return std::nullopt;
    }
    return PixelSize{clampedSide(bigEndian(png.data() + kSizeAt, 4)),
                     clampedSide(bigEndian(png.data() + kSizeAt + 4, 4))};
}

// The start-of-frame markers: baseline, extended, progressive and lossless,
// Huffman or arithmetic coded (0xC4, 0xC8 and 0xCC are other tables).
bool isFrameMarker(std::uint8_t marker)
{
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

std::optional<PixelSize> jpegSize(const Data& jpeg)
{
    std::optional<PixelSize> size;
    ImageHeader::eachJpegSegment(jpeg, [&size](std::uint8_t marker, const std::uint8_t* payload, std::size_t length) {
        if (!isFrameMarker(marker)) {
            return true;
        }
        // Sample precision, then the height and the width.
        if (length >= 5) {
            size = PixelSize{clampedSide(bigEndian(payload + 3, 2)), clampedSide(bigEndian(payload + 1, 2))};
        }
        return false;
    });
    return size;
}

} // namespace

std::optional<PixelSize> ImageHeader::declaredSize(const Data& bytes)
{
    if (auto size = pngSize(bytes)) {
        return size;
    }
    return jpegSize(bytes);
}

void ImageHeader::eachJpegSegment(const Data& jpeg, const SegmentVisit& visit)
{
    if (jpeg.size() < 4 || jpeg[0] != 0xFF || jpeg[1] != 0xD8) {
        return;
    }
    std::size_t at = 2;
    while (at + 4 <= jpeg.size() && jpeg[at] == 0xFF) {
        if (jpeg[at + 1] == 0xFF) {
            ++at; // a fill byte before the marker
            continue;
        }
        const std::uint8_t marker = jpeg[at + 1];
        if (marker == 0xDA || marker == 0xD9) {
            return; // image data or end: no more headers
        }
        const std::size_t length = bigEndian(jpeg.data() + at + 2, 2);
        if (length < 2 || at + 2 + length > jpeg.size()) {
            return;
        }
        if (!visit(marker, jpeg.data() + at + 4, length - 2)) {
            return;
        }
        at += 2 + length;
    }
}

} // namespace core
