/*
 * Holds decoded RGBA pixels as stored beside an EXIF orientation, and turns them upright only when
 * a result needs it. Decoding goes through StbCodec, with the orientation read by ExifReader
 * unless the caller gives one. The size and every drawing or encoding step work on the upright
 * picture. That picture is built by turnedUpright, which copies each upright pixel from the stored
 * pixel that sourceOf picks. Each photo made here from another one has orientation Up, and the
 * constructor rejects any buffer whose length is not width × height × 4.
 */
#include "platform/core/Photo.h"

#include "platform/core/ExifReader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace core {

namespace {

constexpr std::size_t kChannels = 4;

struct Point {
    int x;
    int y;
};

// The stored pixel that lands at (x, y) of the upright picture; w and h are
// the stored width and height.
Point sourceOf(Orientation orientation, int x, int y, int w, int h)
{
    // For Right on stored 4×3 pixels the upright picture is 3×4, and upright (0,0) reads stored
    // (0,2), the bottom-left pixel.
    switch (orientation) {
    case Orientation::Up: return {x, y};
    case Orientation::UpMirrored: return {w - 1 - x, y};
    case Orientation::Down: return {w - 1 - x, h - 1 - y};
    case Orientation::DownMirrored: return {x, h - 1 - y};
    case Orientation::LeftMirrored: return {y, x};
    case Orientation::Right: return {y, h - 1 - x};
    case Orientation::RightMirrored: return {w - 1 - y, h - 1 - x};
    case Orientation::Left: return {w - 1 - y, x};
    }
    return {x, y};
}

std::size_t offsetOf(int x, int y, int width)
{
    // The byte offset in row-major RGBA is computed in size_t so that large photos do not overflow
    // int: at width 4, pixel (1,2) starts at (2×4+1)×4 = 36.
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * kChannels;
}

// The stored pixels turned upright.
Bitmap turnedUpright(const Bitmap& stored, Orientation orientation)
{
    if (orientation == Orientation::Up) {
        return stored;
    }
    const bool swap = swapsSides(orientation);
    const int width = swap ? stored.height : stored.width;
    const int height = swap ? stored.width : stored.height;
    // A turn keeps the pixel count, so the buffer has the stored length; only width and height
    // swap.
    Bitmap bitmap{width, height, std::vector<std::uint8_t>(stored.rgba.size())};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Point from = sourceOf(orientation, x, y, stored.width, stored.height);
            std::memcpy(bitmap.rgba.data() + offsetOf(x, y, width),
                        stored.rgba.data() + offsetOf(from.x, from.y, stored.width), kChannels);
        }
    }
    return bitmap;
}

} // namespace

Photo::Photo(Bitmap stored, Orientation orientation) : stored_(std::move(stored)), orientation_(orientation)
{
    // Negative sides count as 0 here so that the unsigned product stays meaningful until the check
    // below throws.
    const auto expected = static_cast<std::size_t>(std::max(stored_.width, 0)) *
                          static_cast<std::size_t>(std::max(stored_.height, 0)) * kChannels;
    if (stored_.width <= 0 || stored_.height <= 0 || stored_.rgba.size() != expected) {
        throw std::invalid_argument("Photo: pixel buffer does not match its size");
    }
}

std::shared_ptr<Photo> Photo::decode(const Data& bytes, std::string* error)
{
    return decode(bytes, ExifReader::orientation(bytes), error);
}

std::shared_ptr<Photo> Photo::decode(const Data& bytes, Orientation orientation, std::string* error)
{
    auto bitmap = StbCodec::decode(bytes, error);
    if (!bitmap) {
        return nullptr;
    }
    return std::make_shared<Photo>(std::move(*bitmap), orientation);
}

std::shared_ptr<const Photo> Photo::of(const std::shared_ptr<const Picture>& picture, std::string* error)
{
    if (!picture) {
        if (error) {
            *error = "no picture";
        }
        return nullptr;
    }
    // A photo is returned as it is, orientation and all. Any other picture is encoded at full
    // quality and decoded with its EXIF orientation.
    if (auto photo = std::dynamic_pointer_cast<const Photo>(picture)) {
        return photo;
    }
    return decode(picture->jpegData(1.0), error);
}

std::shared_ptr<Photo> Photo::filled(int width, int height, Rgba colour)
{
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    Bitmap bitmap{width, height, {}};
    bitmap.rgba.reserve(pixels * kChannels);
    for (std::size_t i = 0; i < pixels; ++i) {
        // Appends four bytes per pixel into the storage reserved once above.
        bitmap.rgba.insert(bitmap.rgba.end(), colour.begin(), colour.end());
    }
    return std::make_shared<Photo>(std::move(bitmap), Orientation::Up);
}

PixelSize Photo::size() const
{
    if (swapsSides(orientation_)) {
        return {stored_.height, stored_.width};
    }
    return {stored_.width, stored_.height};
}

Rgba Photo::storedPixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= stored_.width || y >= stored_.height) {
        throw std::out_of_range("Photo: pixel outside the photo");
    }
    Rgba pixel{};
    std::memcpy(pixel.data(), stored_.rgba.data() + offsetOf(x, y, stored_.width), kChannels);
    return pixel;
}

Bitmap Photo::upright() const { return turnedUpright(stored_, orientation_); }

std::shared_ptr<Photo> Photo::drawn(int width, int height) const
{
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    // Scaled first, then turned: turning the few pixels left is cheaper than
    // turning a whole camera photo.
    const bool swap = swapsSides(orientation_);
    // Scaling works in stored sides: a Right photo stored at 4000×3000 and asked for 300×400 is
    // scaled to 400×300, then turned.
    const int scaledWidth = swap ? height : width;
    const int scaledHeight = swap ? width : height;
    // At the stored size nothing is resampled; only the turn is made.
    if (scaledWidth == stored_.width && scaledHeight == stored_.height) {
        return std::make_shared<Photo>(upright(), Orientation::Up);
    }
    return std::make_shared<Photo>(turnedUpright(StbCodec::resized(stored_, scaledWidth, scaledHeight), orientation_),
                                   Orientation::Up);
}

std::shared_ptr<Photo> Photo::orientationFixed() const
{
    const PixelSize own = size();
    return drawn(own.width, own.height);
}

std::shared_ptr<Photo> Photo::scaledToWidth(int width) const
{
    const PixelSize own = size();
    // The height keeps the upright proportion, rounded: a 300×400 upright photo at width 150 gives
    // 200. A width of 0 or less reaches drawn and gives null.
    const double height = std::round(static_cast<double>(own.height) * width / own.width);
    return drawn(width, std::max(1, static_cast<int>(height)));
}

Data Photo::encodeJpeg(double quality) const
{
    const double clamped = std::clamp(quality, 0.0, 1.0);
    // Maps 0..1 onto the encoder's 1..100: 0.85 gives 85, and 0 is raised to 1.
    const int stbQuality = std::max(1, static_cast<int>(std::lround(clamped * 100.0)));
    return StbCodec::encodeJpeg(upright(), stbQuality);
}

} // namespace core
