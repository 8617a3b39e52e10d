// Hostile photos: any bytes picked as a photo or fetched as a picture,
// read for their declared size and EXIF orientation and decoded within the
// pixel bound, then made upright and brought within 32 pixels as the app
// brings a photo within its upload size.

#include "platform/core/ExifReader.h"
#include "platform/core/ImageHeader.h"
#include "platform/core/Photo.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

// Larger images are read for their size and refused or passed on as the
// bound says, but not decoded here: each would take seconds.
constexpr std::size_t kDecodedPixels = 1000000;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    const core::Data data(bytes, bytes + size);
    const auto declared = core::ImageHeader::declaredSize(data);
    static_cast<void>(core::ExifReader::orientation(data));
    if (declared &&
        static_cast<std::size_t>(declared->width) * static_cast<std::size_t>(declared->height) > kDecodedPixels &&
        static_cast<std::size_t>(declared->width) * static_cast<std::size_t>(declared->height) <=
            core::StbCodec::kMaxPixels) {
        return 0;
    }
    const auto photo = core::Photo::decode(data);
    if (!photo) {
        return 0;
    }
    const auto upright = photo->size();
    const int longer = std::max(upright.width, upright.height);
    const auto small =
        photo->drawn(std::max(1, upright.width * 32 / longer), std::max(1, upright.height * 32 / longer));
    if (small) {
        static_cast<void>(small->encodeJpeg(0.5));
    }
    return 0;
}
