#pragma once

#include "platform/core/Value.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

namespace core {

struct PixelSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

// What an image file says of itself before its pixels: read from its
// headers alone, without decoding anything.
class ImageHeader {
public:
    // The bytes a PNG starts with.
    static constexpr std::array<std::uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

    // Hears one JPEG segment: its marker and its payload (after the length).
    // Gives false to stop the walk.
    using SegmentVisit = std::function<bool(std::uint8_t marker, const std::uint8_t* payload, std::size_t size)>;

    // The size a PNG's header (IHDR) or a JPEG's frame header declares;
    // nothing when the bytes are neither or the header is cut short.
    [[nodiscard]] static std::optional<PixelSize> declaredSize(const Data& bytes);

    // Walks a JPEG's segments from its start marker up to its image data (or
    // its end), skipping fill bytes; a segment cut short ends the walk.
    static void eachJpegSegment(const Data& jpeg, const SegmentVisit& visit);
};

} // namespace core
