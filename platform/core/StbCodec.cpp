#include "platform/core/StbCodec.h"

#include "platform/core/ImageGuard.h"
#include "platform/core/ImageHeader.h"

#include <cstdlib>
#include <cstring>

namespace core {

namespace {

// The most one allocation of the image reader may take while it decodes an
// image: set before each decode from the size the image declares, so that
// no image (a compressed stream that inflates past its picture among them)
// makes the reader take more than its pixels need.
thread_local std::size_t readerAllowance = 0;
thread_local bool readerRefused = false;

// The reader is given zeroed memory, and a block it grows is zeroed past
// what it held: a file that makes the reader read what it never wrote (a
// table no definition filled) reads zeros, never what the heap held before.
void* readerMalloc(std::size_t size)
{
    if (size > readerAllowance) {
        readerRefused = true;
        return nullptr;
    }
    return std::calloc(1, size);
}

void* readerRealloc(void* old, std::size_t oldSize, std::size_t size)
{
    if (size > readerAllowance) {
        readerRefused = true;
        return nullptr;
    }
    auto* grown = static_cast<unsigned char*>(std::realloc(old, size));
    if (grown && size > oldSize) {
        std::memset(grown + oldSize, 0, size - oldSize);
    }
    return grown;
}

} // namespace

} // namespace core

#define STBI_MALLOC(size) core::readerMalloc(size)
#define STBI_REALLOC_SIZED(old, oldSize, size) core::readerRealloc(old, oldSize, size)
#define STBI_FREE(block) std::free(block)
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_JPEG
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
// The reader casts what its allocation hooks give back in its own way.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

#define STB_IMAGE_RESIZE_IMPLEMENTATION
#include <stb/stb_image_resize.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <optional>

namespace core {

namespace {

constexpr int kChannels = 4;
// Room for the reader's own tables and the rows it works on.
constexpr std::size_t kReaderSlack = 1 << 20;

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
    const auto notAnImage = [&fail]() {
        const char* reason = stbi_failure_reason();
        return fail(std::string("not a JPEG or PNG image: ") + (reason ? reason : "unknown"));
    };
    const auto tooMany = [&fail](std::size_t width, std::size_t height) {
        return fail(std::to_string(width) + "x" + std::to_string(height) + " pixels is more than a photo may have (" +
                    std::to_string(kMaxPixels / 1000000) + " million)");
    };
    if (const auto declared = ImageHeader::declaredSize(bytes);
        declared &&
        static_cast<std::size_t>(declared->width) * static_cast<std::size_t>(declared->height) > kMaxPixels) {
        return tooMany(declared->width, declared->height);
    }
    if (const auto refused = ImageGuard::refusal(bytes)) {
        return fail("not a JPEG or PNG image: " + *refused);
    }
    const std::optional<Data> withoutEmptyChunks = ImageGuard::withoutEmptyImageData(bytes);
    const Data& image = withoutEmptyChunks ? *withoutEmptyChunks : bytes;
    int width = 0;
    int height = 0;
    int channels = 0;
    readerAllowance = kReaderSlack;
    const bool declared =
        stbi_info_from_memory(image.data(), static_cast<int>(image.size()), &width, &height, &channels);
    readerAllowance = 0;
    if (!declared) {
        return notAnImage();
    }
    const auto pixelCount = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (pixelCount > kMaxPixels) {
        return tooMany(width, height);
    }
    // Eight bytes a pixel hold the widest form the reader keeps (16-bit RGBA
    // before it is narrowed); the compressed data is copied once.
    readerAllowance = pixelCount * 8 + image.size() + kReaderSlack;
    readerRefused = false;
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(image.data(), static_cast<int>(image.size()), &width, &height, &channels, kChannels),
        stbi_image_free);
    readerAllowance = 0;
    if (!pixels && readerRefused) {
        return fail("the image's data is larger than its " + std::to_string(width) + "x" + std::to_string(height) +
                    " pixels");
    }
    if (!pixels) {
        return notAnImage();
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
