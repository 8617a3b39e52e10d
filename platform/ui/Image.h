#pragma once

#include "platform/core/Object.h"
#include "platform/core/Value.h"
#include "platform/ui/Geometry.h"

#include <memory>
#include <string>

namespace ui {

class Image;
using ImagePtr = std::shared_ptr<Image>;

// A picture: its name (the resource it came from, or a made-up name for
// pictures made in code), its size in points and its scale. Pixels are not
// kept; the screens only place and size pictures.
class Image final : public core::Object {
public:
    enum class RenderingMode { Automatic, AlwaysOriginal, AlwaysTemplate };

    Image(std::string name, Size size, double scale = 1.0);

    // The resource picture of that name: one registered with
    // registerNamed(), else "images/<name>" (".png" added when the name has
    // no extension; "@2x" files have scale 2, and so has a name that ends
    // in "@2x" itself) in the bundle's resource folder, sized from its PNG
    // or JPEG header. Null when there is none, and when its file is refused
    // unread (no regular file, or larger than a fetched picture may be),
    // which the log says by the file's name.
    [[nodiscard]] static ImagePtr named(const std::string& name);
    // A picture from PNG or JPEG bytes (a downloaded one), one point per
    // pixel, sized from the header alone (nothing is decoded); null when the
    // bytes are neither. Whether the image reader may be handed the bytes is
    // for the caller to judge (core::ImageGuard, as PictureCheck does).
    [[nodiscard]] static ImagePtr fromData(std::string name, const core::Data& bytes);
    // Makes named(name) answer a picture of that size without a file (tests).
    static void registerNamed(const std::string& name, Size size, double scale = 1.0);
    // Forgets registered and cached pictures (between tests).
    static void resetNamed();

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] Size size() const { return size_; }
    [[nodiscard]] double scale() const { return scale_; }
    [[nodiscard]] RenderingMode renderingMode() const { return mode_; }
    // A copy drawn in the given mode (tab images "drawn in their own colours").
    [[nodiscard]] ImagePtr withRenderingMode(RenderingMode mode) const;

    [[nodiscard]] std::string className() const override { return "Image"; }
    [[nodiscard]] std::string description() const override;

private:
    std::string name_;
    Size size_;
    double scale_;
    RenderingMode mode_ = RenderingMode::Automatic;
};

} // namespace ui
