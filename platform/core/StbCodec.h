#pragma once

#include "platform/core/Value.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace core {

// RGBA pixels, four bytes a pixel, rows top to bottom.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// The image codec behind Photo: stb's reader (JPEG, PNG), JPEG writer and
// resampler. Its implementation is compiled in StbCodec.cpp alone.
class StbCodec {
public:
    // The most pixels an image may have: what the largest phone cameras
    // take. The size an image declares is read first; a larger one is
    // refused before it is decoded.
    static constexpr std::size_t kMaxPixels = 40'000'000;

    // Gives nothing, and the reason in `error`, when the bytes are no image
    // or one of more than kMaxPixels pixels.
    [[nodiscard]] static std::optional<Bitmap> decode(const Data& bytes, std::string* error);
    // `quality` 1..100.
    [[nodiscard]] static Data encodeJpeg(const Bitmap& bitmap, int quality);
    [[nodiscard]] static Data encodePng(const Bitmap& bitmap);
    [[nodiscard]] static Bitmap resized(const Bitmap& bitmap, int width, int height);
};

} // namespace core
