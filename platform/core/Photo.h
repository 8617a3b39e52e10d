#pragma once

#include "platform/core/ImageHeader.h"
#include "platform/core/Orientation.h"
#include "platform/core/Picture.h"
#include "platform/core/StbCodec.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace core {

using Rgba = std::array<std::uint8_t, 4>;

// A decoded photo: RGBA pixels as stored, with the orientation that turns
// them upright. Its size, drawing and JPEG encoding are of the upright
// photo, as the phone's images are. Photos are immutable; each operation
// makes a new one.
class Photo final : public Picture {
public:
    Photo(Bitmap stored, Orientation orientation);

    // Decodes JPEG or PNG bytes; a JPEG's EXIF orientation is read. Gives
    // null, and the reason in `error`, when the bytes are no such image.
    [[nodiscard]] static std::shared_ptr<Photo> decode(const Data& bytes, std::string* error = nullptr);
    // As above, with the orientation given by the caller.
    [[nodiscard]] static std::shared_ptr<Photo> decode(const Data& bytes, Orientation orientation,
                                                       std::string* error = nullptr);
    // The pixels of a picture: the picture itself when it is a photo, else
    // its encoded bytes decoded (with their recorded orientation). Null, and
    // the reason in `error`, when there is no image in it.
    [[nodiscard]] static std::shared_ptr<const Photo> of(const std::shared_ptr<const Picture>& picture,
                                                         std::string* error = nullptr);
    // A photo of that size in one colour; null for an empty size.
    [[nodiscard]] static std::shared_ptr<Photo> filled(int width, int height, Rgba colour);

    [[nodiscard]] Orientation orientation() const { return orientation_; }
    // The upright size.
    [[nodiscard]] PixelSize size() const;
    // A pixel as stored (before the orientation is applied).
    [[nodiscard]] Rgba storedPixel(int x, int y) const;
    [[nodiscard]] const Bitmap& stored() const { return stored_; }

    // The photo drawn upright into a new bitmap of the given size (scaled
    // to fill it); its orientation is Up. Null for an empty size.
    [[nodiscard]] std::shared_ptr<Photo> drawn(int width, int height) const;
    // The photo drawn upright at its own size (the orientation fix).
    [[nodiscard]] std::shared_ptr<Photo> orientationFixed() const;
    // Upright, scaled to `width` keeping its proportions (height at least 1).
    [[nodiscard]] std::shared_ptr<Photo> scaledToWidth(int width) const;

    // JPEG of the upright photo; `quality` 0..1 (clamped).
    [[nodiscard]] Data encodeJpeg(double quality) const;

    [[nodiscard]] Data jpegData(double quality) const override { return encodeJpeg(quality); }
    [[nodiscard]] int pixelWidth() const override { return size().width; }
    [[nodiscard]] int pixelHeight() const override { return size().height; }

private:
    [[nodiscard]] Bitmap upright() const;

    Bitmap stored_;
    Orientation orientation_;
};

} // namespace core
