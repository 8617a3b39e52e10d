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
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * kChannels;
}

} // namespace

Photo::Photo(Bitmap stored, Orientation orientation) : stored_(std::move(stored)), orientation_(orientation)
{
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

Bitmap Photo::upright() const
{
    if (orientation_ == Orientation::Up) {
        return stored_;
    }
    const PixelSize out = size();
    Bitmap bitmap{out.width, out.height, std::vector<std::uint8_t>(stored_.rgba.size())};
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            const Point from = sourceOf(orientation_, x, y, stored_.width, stored_.height);
            std::memcpy(bitmap.rgba.data() + offsetOf(x, y, out.width),
                        stored_.rgba.data() + offsetOf(from.x, from.y, stored_.width), kChannels);
        }
    }
    return bitmap;
}

std::shared_ptr<Photo> Photo::drawn(int width, int height) const
{
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    return std::make_shared<Photo>(StbCodec::resized(upright(), width, height), Orientation::Up);
}

std::shared_ptr<Photo> Photo::orientationFixed() const
{
    const PixelSize own = size();
    return drawn(own.width, own.height);
}

std::shared_ptr<Photo> Photo::scaledToWidth(int width) const
{
    const PixelSize own = size();
    const double height = std::round(static_cast<double>(own.height) * width / own.width);
    return drawn(width, std::max(1, static_cast<int>(height)));
}

Data Photo::encodeJpeg(double quality) const
{
    const double clamped = std::clamp(quality, 0.0, 1.0);
    const int stbQuality = std::max(1, static_cast<int>(std::lround(clamped * 100.0)));
    return StbCodec::encodeJpeg(upright(), stbQuality);
}

} // namespace core
