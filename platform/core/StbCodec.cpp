#include "platform/core/StbCodec.h"

#include "platform/core/ImageHeader.h"

#include <cstdlib>

namespace core {

namespace {

// The most one allocation of the image reader may take while it decodes an
// image: set before each decode from the size the image declares, so that
// no image (a compressed stream that inflates past its picture among them)
// makes the reader take more than its pixels need.
thread_local std::size_t readerAllowance = 0;
thread_local bool readerRefused = false;

void* readerMalloc(std::size_t size)
{
    if (size > readerAllowance) {
        readerRefused = true;
        return nullptr;
    }
    return std::malloc(size);
}

void* readerRealloc(void* old, std::size_t size)
{
    if (size > readerAllowance) {
        readerRefused = true;
        return nullptr;
    }
    return std::realloc(old, size);
}

} // namespace

} // namespace core

#define STBI_MALLOC(size) core::readerMalloc(size)
#define STBI_REALLOC(old, size) core::readerRealloc(old, size)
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
#include <iterator>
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

// A byte of the file as the reader reads it: zero past the file's end.
std::size_t byteAt(const Data& bytes, std::size_t at) { return at < bytes.size() ? bytes[at] : 0; }

// The tables of one table definition at `at` (after its marker), read as
// the reader reads them: the definition's length, then while that length
// lasts a class and id byte, sixteen code counts and the codes, whether or
// not they still lie inside the definition or the file.
bool definesOversizedTable(const Data& jpeg, std::size_t at)
{
    long remaining = static_cast<long>((byteAt(jpeg, at) << 8) | byteAt(jpeg, at + 1)) - 2;
    std::size_t table = at + 2;
    // Past the file's end every table is empty.
    while (remaining > 0 && table < jpeg.size()) {
        const std::size_t classAndId = byteAt(jpeg, table);
        if ((classAndId >> 4) > 1 || (classAndId & 15) > 3) {
            return false; // the reader stops at such a table
        }
        std::size_t codes = 0;
        for (std::size_t i = 1; i <= 16; ++i) {
            codes += byteAt(jpeg, table + i);
        }
        if (codes > 256) {
            return true;
        }
        table += 17 + codes;
        remaining -= static_cast<long>(17 + codes);
    }
    return false;
}

// Whether a JPEG defines a Huffman table of more than 256 codes: the reader
// writes such a table past its end, so these files are refused before they
// reach it. Every table definition counts, in the headers or between scans.
bool hasOversizedHuffmanTable(const Data& jpeg)
{
    constexpr std::uint8_t kDefineHuffmanTable = 0xC4;
    // A JPEG starts with its start marker, after as many fill bytes as it likes.
    std::size_t start = 0;
    while (start < jpeg.size() && jpeg[start] == 0xFF)
        ++start;
    if (start == 0 || start >= jpeg.size() || jpeg[start] != 0xD8) {
        return false;
    }
    for (std::size_t at = start; at + 1 < jpeg.size(); ++at) {
        if (jpeg[at] == 0xFF && jpeg[at + 1] == kDefineHuffmanTable && definesOversizedTable(jpeg, at + 2)) {
            return true;
        }
    }
    return false;
}

std::size_t bigEndian32(const Data& bytes, std::size_t at)
{
    return (std::size_t{bytes[at]} << 24) | (std::size_t{bytes[at + 1]} << 16) | (std::size_t{bytes[at + 2]} << 8) |
           bytes[at + 3];
}

// A PNG without its empty image data chunks, or nothing when it has none.
// The reader copies each data chunk into a buffer it makes at the first
// chunk that holds data, so an empty one before that is copied from no
// buffer at all; an empty chunk adds nothing to the image, so it is left out.
std::optional<Data> withoutEmptyImageData(const Data& png)
{
    constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    constexpr std::size_t kChunkFrame = 12; // length, type and check sum
    if (png.size() < sizeof kSignature || !std::equal(std::begin(kSignature), std::end(kSignature), png.begin())) {
        return std::nullopt;
    }
    std::optional<Data> kept;
    std::size_t copiedTo = 0;
    std::size_t at = sizeof kSignature;
    while (at + kChunkFrame <= png.size()) {
        const std::size_t length = bigEndian32(png, at);
        if (length > png.size() - at - kChunkFrame) {
            break;
        }
        const std::size_t next = at + kChunkFrame + length;
        if (length == 0 && std::equal(png.begin() + static_cast<std::ptrdiff_t>(at + 4),
                                      png.begin() + static_cast<std::ptrdiff_t>(at + 8), "IDAT")) {
            if (!kept) {
                kept.emplace();
            }
            kept->insert(kept->end(), png.begin() + static_cast<std::ptrdiff_t>(copiedTo),
                         png.begin() + static_cast<std::ptrdiff_t>(at));
            copiedTo = next;
        }
        at = next;
    }
    if (kept) {
        kept->insert(kept->end(), png.begin() + static_cast<std::ptrdiff_t>(copiedTo), png.end());
    }
    return kept;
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
    if (hasOversizedHuffmanTable(bytes)) {
        return fail("not a JPEG or PNG image: a Huffman table of more than 256 codes");
    }
    const std::optional<Data> withoutEmptyChunks = withoutEmptyImageData(bytes);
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
