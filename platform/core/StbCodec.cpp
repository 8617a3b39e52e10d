#include "platform/core/StbCodec.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_JPEG
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb/stb_image.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

#define STB_IMAGE_RESIZE_IMPLEMENTATION
#include <stb/stb_image_resize.h>

#include <climits>
#include <memory>

namespace core {

namespace {

constexpr int kChannels = 4;

void appendBytes(void* context, void* data, int size)
{
    auto* out = static_cast<Data*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

} // namespace

std::optional<Bitmap> StbCodec::decode(const Data& bytes, std::string* error)
{
    auto fail = [error](std::string reason) -> std::optional<Bitmap> {
        if (error) {
            *error = std::move(reason);
        }
        return std::nullopt;
    };
    if (bytes.empty()) {
        return fail("no image data");
    }
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        return fail("image data too large");
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, kChannels),
        stbi_image_free);
    if (!pixels) {
        const char* reason = stbi_failure_reason();
        return fail(std::string("not a JPEG or PNG image: ") + (reason ? reason : "unknown"));
    }
    Bitmap bitmap{width, height, {}};
    bitmap.rgba.assign(pixels.get(), pixels.get() + static_cast<std::size_t>(width) * height * kChannels);
    return bitmap;
}

Data StbCodec::encodeJpeg(const Bitmap& bitmap, int quality)
{
    Data out;
    if (bitmap.width <= 0 || bitmap.height <= 0) {
        return out;
    }
    stbi_write_jpg_to_func(appendBytes, &out, bitmap.width, bitmap.height, kChannels, bitmap.rgba.data(), quality);
    return out;
}

Data StbCodec::encodePng(const Bitmap& bitmap)
{
    Data out;
    if (bitmap.width <= 0 || bitmap.height <= 0) {
        return out;
    }
    stbi_write_png_to_func(appendBytes, &out, bitmap.width, bitmap.height, kChannels, bitmap.rgba.data(),
                           bitmap.width * kChannels);
    return out;
}

Bitmap StbCodec::resized(const Bitmap& bitmap, int width, int height)
{
    if (width == bitmap.width && height == bitmap.height) {
        return bitmap;
    }
    Bitmap out{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * kChannels)};
    stbir_resize_uint8(bitmap.rgba.data(), bitmap.width, bitmap.height, 0, out.rgba.data(), width, height, 0,
                       kChannels);
    return out;
}

} // namespace core
