/*
 * Answers pictures by name or from bytes without decoding any pixels. A process-wide registry
 * caches named pictures. A named lookup that misses it tries files in the bundle's images folder,
 * reads each under the remote-picture size limit, and divides the pixel size from its PNG or JPEG
 * header by the file's scale.
 */
#include "platform/ui/Image.h"

#include "platform/core/BoundedFile.h"
#include "platform/core/Bundle.h"
#include "platform/core/Log.h"
#include "platform/ui/RemoteImageLoader.h"

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace ui {

namespace {

// One map for the whole process, made on first use and changed by named(), registerNamed() and
// resetNamed().
std::map<std::string, ImagePtr>& registry()
{
    static std::map<std::string, ImagePtr> images;
    return images;
}

// Reads count bytes from at as one number, most significant first: 0x01 0x02 with count 2 gives
// 258.
std::uint32_t bigEndian(const std::vector<unsigned char>& bytes, std::size_t at, int count)
{
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) {
        value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
    }
    return value;
}

// Pixel size from a PNG header or a JPEG start-of-frame marker.
std::optional<Size> pixelSizeOf(const std::vector<unsigned char>& bytes)
{
    if (bytes.size() >= 24 && bytes[0] == 0x89 && bytes[1] == 'P') {
        return Size{static_cast<double>(bigEndian(bytes, 16, 4)), static_cast<double>(bigEndian(bytes, 20, 4))};
    }
    if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) {
        return std::nullopt;
    }
    std::size_t pos = 2;
    // Each step needs the bytes up to pos + 8. A byte at pos other than 0xFF ends the search with
    // nothing.
    while (pos + 9 < bytes.size()) {
        if (bytes[pos] != 0xFF) {
            return std::nullopt;
        }
        const unsigned marker = bytes[pos + 1];
        const std::size_t length = bigEndian(bytes, pos + 2, 2);
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            return Size{static_cast<double>(bigEndian(bytes, pos + 7, 2)),
                        static_cast<double>(bigEndian(bytes, pos + 5, 2))};
        }
        // The length counts its own two bytes, so the next marker lies two marker bytes plus
        // length further on.
        pos += 2 + length;
    }
    return std::nullopt;
}

// What a resource file gave: its pixel size, nothing (no such file, or no
// picture in it), or a refusal (a file that is no regular one, or too large
// for a picture), said once in the log by the file's name.
struct Found {
    std::optional<Size> pixels;
    bool refused = false;
};

// A resource picture is bounded as a picture fetched by its address is.
Found pixelSize(const std::string& folder, const std::string& file)
{
    std::string why;
    core::BoundedFile::Failure failure{};
    const auto bytes = core::BoundedFile::read(folder + file, RemoteImageLoader::kPictureLimit, why, &failure);
    if (bytes) {
        return {pixelSizeOf({bytes->begin(), bytes->end()})};
    }
    // Only a missing file lets the caller try the next candidate. Any other failed read is logged
    // and stops the lookup.
    if (failure == core::BoundedFile::Failure::Missing) {
        return {};
    }
    core::Log::line("picture images/" + file + " is refused: " + why);
    return {std::nullopt, true};
}

ImagePtr loadFromResources(const std::string& name)
{
    const std::string folder = core::Bundle::main().resourcePath() + "/images/";
    const bool hasExtension = name.find('.') != std::string::npos;
    // The extension is cut at the last dot: "photo.v2.jpg" gives "photo.v2" and ".jpg".
    const std::string base = hasExtension ? name.substr(0, name.rfind('.')) : name;
    const std::string ext = hasExtension ? name.substr(name.rfind('.')) : ".png";
    struct Candidate {
        std::string file;
        double scale;
    };
    std::vector<Candidate> candidates{{base + ext, 1.0}, {base + "@2x" + ext, 2.0}, {base + "@3x" + ext, 3.0}};
    // A name that gives its scale ("dot@2x.png") is that file at that scale.
    if (base.ends_with("@2x") || base.ends_with("@3x")) {
        candidates = {{base + ext, base.ends_with("@2x") ? 2.0 : 3.0}};
    }
    for (const auto& candidate : candidates) {
        const auto found = pixelSize(folder, candidate.file);
        // A refused file ends the search with null rather than trying the next scale.
        if (found.refused) {
            return nullptr;
        }
        if (const auto& pixels = found.pixels) {
            return std::make_shared<Image>(
                name, Size{pixels->width / candidate.scale, pixels->height / candidate.scale}, candidate.scale);
        }
    }
    return nullptr;
}

} // namespace

Image::Image(std::string name, Size size, double scale) : name_(std::move(name)), size_(size), scale_(scale) {}

ImagePtr Image::named(const std::string& name)
{
    if (name.empty()) {
        return nullptr;
    }
    auto& images = registry();
    if (auto it = images.find(name); it != images.end()) {
        return it->second;
    }
    // Only found pictures are stored, so a name that found nothing is looked for again at its next
    // call.
    auto image = loadFromResources(name);
    if (image) {
        images.emplace(name, image);
    }
    return image;
}

ImagePtr Image::fromData(std::string name, const core::Data& bytes)
{
    const auto pixels = pixelSizeOf(bytes);
    if (!pixels) {
        return nullptr;
    }
    return std::make_shared<Image>(std::move(name), *pixels);
}

void Image::registerNamed(const std::string& name, Size size, double scale)
{
    // Replaces whatever was cached or registered under the name.
    registry()[name] = std::make_shared<Image>(name, size, scale);
}

void Image::resetNamed() { registry().clear(); }

ImagePtr Image::withRenderingMode(RenderingMode mode) const
{
    auto copy = std::make_shared<Image>(name_, size_, scale_);
    copy->mode_ = mode;
    return copy;
}

std::string Image::description() const { return "<Image " + name_ + " " + toString(size_) + ">"; }

} // namespace ui
