/*
 * Exercises the photo type: decoding PNG and JPEG bytes into a stored bitmap plus an orientation,
 * reporting the upright size, drawing the pixels upright, scaling, encoding JPEG at a clamped
 * quality, and refusing malformed or oversized input with a reason that starts with a fixed
 * prefix. Bitmaps are written as letters whose code goes into the red channel, so lettersOf can
 * read a photo back in the notation bitmapOf takes. The PNG and JPEG helpers build headers byte by
 * byte and patch sizes and PNG check sums, so each case's header is well formed except for the one
 * fault it adds.
 */
#include "platform/core/ExifReader.h"
#include "platform/core/Photo.h"
#include "tests/support/HostilePictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using core::Bitmap;
using core::Orientation;
using core::Photo;

// The red channel holds the letter's character code, which lettersOf reads back; the other
// channels are the same for every letter.
core::Rgba colourOf(char letter) { return {static_cast<std::uint8_t>(letter), 40, 200, 255}; }

// A bitmap drawn as letters, rows separated by '/': "abc/def" is 3x2.
Bitmap bitmapOf(const std::string& rows)
{
    Bitmap bitmap;
    int width = 0;
    for (char c : rows) {
        if (c == '/') {
            ++bitmap.height;
            width = 0;
            continue;
        }
        const core::Rgba colour = colourOf(c);
        bitmap.rgba.insert(bitmap.rgba.end(), colour.begin(), colour.end());
        bitmap.width = ++width;
    }
    // The last row has no trailing slash, so it is counted here: "abc/def" has one slash and so
    // height 2, and width ends as the last row's 3 letters.
    ++bitmap.height;
    return bitmap;
}

// The letters of a photo's stored pixels, in the same form.
std::string lettersOf(const Photo& photo)
{
    std::string rows;
    for (int y = 0; y < photo.stored().height; ++y) {
        if (y > 0) {
            rows += '/';
        }
        for (int x = 0; x < photo.stored().width; ++x) {
            rows += static_cast<char>(photo.storedPixel(x, y)[0]);
        }
    }
    return rows;
}

Bitmap gradient(int width, int height)
{
    Bitmap bitmap{width, height, {}};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // x * 255 / width stays below 255 for x < width, so the XOR fits a byte; for a 16x8
            // gradient at x = 8, y = 4 it is 127 ^ 127 = 0.
            const auto v = static_cast<std::uint8_t>((x * 255 / width) ^ (y * 255 / height));
            bitmap.rgba.insert(bitmap.rgba.end(), {v, static_cast<std::uint8_t>(255 - v), 128, 255});
        }
    }
    return bitmap;
}

// A JPEG with an EXIF block whose orientation tag is `tag`, inserted right
// after the start marker, in the given TIFF byte order.
core::Data jpegWithOrientation(const Bitmap& bitmap, int tag, bool littleEndian)
{
    core::Data jpeg = core::StbCodec::encodeJpeg(bitmap, 90);
    auto u16 = [littleEndian](int v) {
        const auto hi = static_cast<std::uint8_t>(v >> 8);
        const auto lo = static_cast<std::uint8_t>(v & 0xFF);
        return littleEndian ? core::Data{lo, hi} : core::Data{hi, lo};
    };
    // A TIFF header in the chosen byte order: the two-letter mark, the value 42, then offset 8 to
    // the first directory, which starts right after these 8 bytes.
    core::Data tiff = littleEndian ? core::Data{'I', 'I'} : core::Data{'M', 'M'};
    auto append = [&tiff](const core::Data& d) { tiff.insert(tiff.end(), d.begin(), d.end()); };
    append(u16(42));
    append(littleEndian ? core::Data{8, 0, 0, 0} : core::Data{0, 0, 0, 8});
    append(u16(1));                  // one entry
    append(u16(0x0112));             // orientation
    append(u16(3));                  // SHORT
    // The entry's value count, 1; the SHORT value then fills the first two of its four value
    // bytes, and the rest are zeros.
    append(littleEndian ? core::Data{1, 0, 0, 0} : core::Data{0, 0, 0, 1});
    append(u16(tag));
    append({0, 0});
    append({0, 0, 0, 0});            // no next directory
    core::Data segment = {0xFF, 0xE1};
    // The length field counts itself and the six-byte Exif prefix along with the TIFF block: 2 + 6
    // + 26 = 34 for the block built above.
    const std::size_t length = 2 + 6 + tiff.size();
    segment.push_back(static_cast<std::uint8_t>(length >> 8));
    segment.push_back(static_cast<std::uint8_t>(length & 0xFF));
    segment.insert(segment.end(), {'E', 'x', 'i', 'f', 0, 0});
    segment.insert(segment.end(), tiff.begin(), tiff.end());
    // Offset 2 puts the segment right after the two-byte start marker, ahead of every segment the
    // encoder wrote.
    jpeg.insert(jpeg.begin() + 2, segment.begin(), segment.end());
    return jpeg;
}

TEST(Photo, PngRoundTripKeepsEveryPixel)
{
    const Bitmap bitmap = bitmapOf("abc/def");
    auto photo = Photo::decode(core::StbCodec::encodePng(bitmap));
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->size(), (core::PixelSize{3, 2}));
    EXPECT_EQ(photo->orientation(), Orientation::Up);
    EXPECT_EQ(lettersOf(*photo), "abc/def");
}

TEST(Photo, TwoByOneTurnedRightBecomesOneByTwoWithItsLeftPixelOnTop)
{
    Photo photo(bitmapOf("ab"), Orientation::Right);
    // size() is the upright size: a 2x1 bitmap turned Right reports 1x2, while its stored bitmap
    // stays 2x1.
    EXPECT_EQ(photo.size(), (core::PixelSize{1, 2}));

    auto fixed = photo.orientationFixed();
    ASSERT_TRUE(fixed);
    EXPECT_EQ(fixed->orientation(), Orientation::Up);
    EXPECT_EQ(fixed->size(), (core::PixelSize{1, 2}));
    EXPECT_EQ(lettersOf(*fixed), "a/b");
}

struct OrientationCase {
    Orientation orientation;
    const char* upright;
};

class OrientationFix : public testing::TestWithParam<OrientationCase> {};

TEST_P(OrientationFix, DrawsTheStoredPixelsUpright)
{
    Photo photo(bitmapOf("abc/def"), GetParam().orientation);
    auto fixed = photo.orientationFixed();
    ASSERT_TRUE(fixed);
    EXPECT_EQ(lettersOf(*fixed), GetParam().upright);
    // Fixing keeps the upright size; under Right or Left the 3x2 bitmap is 2x3 both before and
    // after.
    EXPECT_EQ(fixed->size(), photo.size());
}

INSTANTIATE_TEST_SUITE_P(EveryOrientation, OrientationFix,
                         testing::Values(OrientationCase{Orientation::Up, "abc/def"},
                                         OrientationCase{Orientation::UpMirrored, "cba/fed"},
                                         OrientationCase{Orientation::Down, "fed/cba"},
                                         OrientationCase{Orientation::DownMirrored, "def/abc"},
                                         OrientationCase{Orientation::Right, "da/eb/fc"},
                                         OrientationCase{Orientation::Left, "cf/be/ad"},
                                         OrientationCase{Orientation::LeftMirrored, "ad/be/cf"},
                                         OrientationCase{Orientation::RightMirrored, "fc/eb/da"}));

TEST(Photo, JpegRoundTripKeepsTheSizeAndRoughlyTheColours)
{
    Bitmap solid = bitmapOf("aaaa/aaaa/aaaa");
    auto photo = Photo::decode(Photo(solid, Orientation::Up).jpegData(0.9));
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->size(), (core::PixelSize{4, 3}));
    const core::Rgba pixel = photo->storedPixel(2, 1);
    const core::Rgba expected = colourOf('a');
    for (int c = 0; c < 3; ++c) {
        EXPECT_NEAR(pixel[c], expected[c], 6) << "channel " << c;
    }
}

TEST(Photo, JpegOfATurnedPhotoIsUpright)
{
    Photo photo(gradient(16, 8), Orientation::Left);
    auto decoded = Photo::decode(photo.jpegData(0.8));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->size(), (core::PixelSize{8, 16}));
    // description() reports the upright size of the turned photo, 8x16 for the 16x8 bitmap under
    // Left.
    EXPECT_EQ(photo.description(), "<Picture: {8, 16}>");
}

TEST(Photo, LowerQualityGivesFewerBytes)
{
    Photo photo(gradient(64, 64), Orientation::Up);
    EXPECT_LT(photo.encodeJpeg(0.1).size(), photo.encodeJpeg(0.95).size());
    // Qualities outside 0 to 1 give the same bytes as the nearest end, so -3 encodes as 0 and 7
    // encodes as 1.
    EXPECT_EQ(photo.encodeJpeg(-3.0), photo.encodeJpeg(0.0));
    EXPECT_EQ(photo.encodeJpeg(7.0), photo.encodeJpeg(1.0));
}

struct ExifCase {
    int tag;
    bool littleEndian;
    Orientation expected;
};

class ExifOrientation : public testing::TestWithParam<ExifCase> {};

TEST_P(ExifOrientation, IsReadFromTheJpeg)
{
    const core::Data jpeg = jpegWithOrientation(gradient(6, 4), GetParam().tag, GetParam().littleEndian);
    auto photo = Photo::decode(jpeg);
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->orientation(), GetParam().expected);
    // The tag sets only the orientation, and the stored bitmap keeps its encoded width of 6; tag
    // 42 gives Up, as tag 1 does.
    EXPECT_EQ(photo->stored().width, 6);
}

INSTANTIATE_TEST_SUITE_P(ByteOrdersAndTags, ExifOrientation,
                         testing::Values(ExifCase{6, true, Orientation::Right}, ExifCase{6, false, Orientation::Right},
                                         ExifCase{3, true, Orientation::Down}, ExifCase{8, false, Orientation::Left},
                                         ExifCase{1, true, Orientation::Up}, ExifCase{42, true, Orientation::Up}));

TEST(Photo, OrientationGivenByTheCallerIsKept)
{
    auto photo = Photo::decode(core::StbCodec::encodePng(bitmapOf("ab")), Orientation::Left);
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->orientation(), Orientation::Left);
    EXPECT_EQ(lettersOf(*photo->orientationFixed()), "b/a");
}

TEST(Photo, ScaledToWidthKeepsTheUprightProportions)
{
    Photo wide(gradient(40, 20), Orientation::Up);
    EXPECT_EQ(wide.scaledToWidth(10)->size(), (core::PixelSize{10, 5}));

    Photo turned(gradient(40, 20), Orientation::Right);
    auto scaled = turned.scaledToWidth(10);
    // The Right-turned 40x20 bitmap is 20x40 upright, so width 10 gives height 20, and the result
    // is stored upright.
    EXPECT_EQ(scaled->size(), (core::PixelSize{10, 20}));
    EXPECT_EQ(scaled->orientation(), Orientation::Up);

    // 300x2 scaled to width 3 would be 0.02 rows tall, yet the result still has one row; a zero
    // width gives no photo at all.
    EXPECT_EQ(Photo(gradient(300, 2), Orientation::Up).scaledToWidth(3)->size(), (core::PixelSize{3, 1}));
    EXPECT_EQ(wide.drawn(0, 5), nullptr);
}

TEST(Photo, DrawingScalesASolidPhotoWithoutChangingItsColour)
{
    auto drawn = Photo(bitmapOf("aa/aa"), Orientation::Up).drawn(8, 6);
    ASSERT_TRUE(drawn);
    EXPECT_EQ(drawn->size(), (core::PixelSize{8, 6}));
    EXPECT_EQ(drawn->storedPixel(7, 5), colourOf('a'));
}

TEST(Photo, GarbageBytesFailWithAReason)
{
    // The PNG signature and the first chunk's length, with nothing after them.
    const core::Data pngHeaderOnly = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13};
    // The last entry is a JPEG start followed by a segment whose declared length runs past the end
    // of the bytes.
    const std::vector<core::Data> garbage = {
        {},
        {'h', 'e', 'l', 'l', 'o'},
        pngHeaderOnly,
        {0xFF, 0xD8, 0xFF, 0xE1, 0x00, 0x40},
    };
    for (const auto& bytes : garbage) {
        std::string error;
        EXPECT_EQ(Photo::decode(bytes, &error), nullptr);
        EXPECT_FALSE(error.empty()) << bytes.size() << " bytes";
    }
}

void appendBigEndian(core::Data& out, std::uint32_t value, int bytes)
{
    for (int shift = (bytes - 1) * 8; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

std::uint32_t crc32(const core::Data& bytes, std::size_t from, std::size_t to)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = from; i < to; ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit) {
            // CRC-32 as PNG uses it, one bit at a time: 0u - (crc & 1u) is all ones when the low
            // bit is set, so the polynomial is XORed in only then.
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

// The IHDR data follows at this offset: width at 16, height at 20, then 5 more bytes, 13 in all,
// with the check sum at 29.
constexpr std::size_t kIhdrSize = 8 + 4 + 4; // where the width starts: the signature, the chunk's length and type

// Sets the size a PNG's header declares (its check sum made to match).
void declarePngSize(core::Data& png, std::uint32_t width, std::uint32_t height)
{
    core::Data size;
    appendBigEndian(size, width, 4);
    appendBigEndian(size, height, 4);
    std::copy(size.begin(), size.end(), png.begin() + kIhdrSize);
    core::Data crc;
    // The check sum covers the chunk type and its 13 data bytes, bytes 12 up to 29, so it is
    // recomputed after each size change and only the declared size differs from a consistent
    // header.
    appendBigEndian(crc, crc32(png, kIhdrSize - 4, kIhdrSize + 13), 4);
    std::copy(crc.begin(), crc.end(), png.begin() + kIhdrSize + 13);
}

// A PNG's signature and header, and nothing of its pixels.
core::Data pngHeader(std::uint32_t width, std::uint32_t height)
{
    core::Data png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    // 33 bytes: signature, length and type, 13 data bytes and the 4-byte check sum; the data bytes
    // start as zeros.
    png.resize(kIhdrSize + 13 + 4);
    png[kIhdrSize + 8] = 8; // bits a sample
    png[kIhdrSize + 9] = 6; // RGBA
    declarePngSize(png, width, height);
    return png;
}

// A baseline JPEG's start and frame header of three components, and nothing of its pixels.
core::Data jpegHeader(std::uint32_t width, std::uint32_t height)
{
    // The frame header's length field, 17, counts itself, the sample precision, height, width,
    // component count and three components of three bytes each.
    core::Data jpeg = {0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x11, 8};
    appendBigEndian(jpeg, height, 2);
    appendBigEndian(jpeg, width, 2);
    jpeg.insert(jpeg.end(), {3, 1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1});
    return jpeg;
}

TEST(Photo, ImagesOfTooManyPixelsOrBrokenHeadersAreRefusedBeforeTheyAreDecoded)
{
    // A small picture's header over the data of a large one: its data inflates far past its pixels.
    core::Data inflating = core::StbCodec::encodePng(Photo::filled(2000, 2000, {9, 9, 9, 255})->stored());
    // 2000x2000 RGBA is 16 million bytes of inflated data, while the patched header promises one
    // pixel.
    declarePngSize(inflating, 1, 1);
    core::Data cutSof = jpegHeader(100, 100);
    // Nine bytes keep the height but cut the frame header before its width.
    cutSof.resize(9);
    // A Huffman table whose code counts add up to 257.
    core::Data crowdedTable = jpegHeader(8, 8);
    // The table declares length 0x113, 275 bytes, and its last two code counts make 2 + 255 = 257,
    // more than the 256 symbols a byte can name.
    crowdedTable.insert(crowdedTable.end(), {0xFF, 0xC4, 0x01, 0x13, 0x00});
    crowdedTable.insert(crowdedTable.end(), 16, 0);
    crowdedTable[crowdedTable.size() - 1] = 255;
    crowdedTable[crowdedTable.size() - 2] = 2;
    crowdedTable.insert(crowdedTable.end(), 257, 0);
    crowdedTable.insert(crowdedTable.end(), {0xFF, 0xD9});
    // The same counts in a definition that declares a length too short to hold them: the reader reads them anyway.
    core::Data shortDefinition = crowdedTable;
    // Bytes 23 and 24 are the table's length field, just past the 21-byte frame header and the
    // table's marker; 3 covers only the length and the class byte.
    shortDefinition[jpegHeader(8, 8).size() + 2] = 0x00;
    shortDefinition[jpegHeader(8, 8).size() + 3] = 0x03;
    // A definition whose counts run into the file's end, where the reader reads zeros.
    core::Data cutTable = jpegHeader(8, 8);
    // Declared length 0x14 with the counts 1, 255, 255 given and the other thirteen counts cut
    // off; the given ones already sum to 511.
    cutTable.insert(cutTable.end(), {0xFF, 0xC4, 0x00, 0x14, 0x10, 0x01, 0xFF, 0xFF});

    struct Case {
        const char* label;
        core::Data bytes;
        const char* reason;
    };
    // The bound is 40 million pixels: 40001x1000 is 40,001,000, just over, while 6400x6250 is
    // exactly 40,000,000 and fails only for lacking pixels; 2^25x1 is under the bound yet refused
    // as not an image.
    const Case cases[] = {
        {"PNG of 23000x23000", pngHeader(23000, 23000),
         "23000x23000 pixels is more than a photo may have (40 million)"},
        {"PNG just past the bound", pngHeader(40001, 1000), "40001x1000 pixels is more than a photo may have"},
        {"JPEG of 30000x30000", jpegHeader(30000, 30000), "30000x30000 pixels is more than a photo may have"},
        {"PNG past the reader's sides", pngHeader(1u << 25, 1), "not a JPEG or PNG image"},
        {"PNG of 0x10", pngHeader(0, 10), "not a JPEG or PNG image"},
        {"PNG of 100x100 without pixels", pngHeader(100, 100), "not a JPEG or PNG image"},
        {"PNG within the bound without pixels", pngHeader(6400, 6250), "not a JPEG or PNG image"},
        {"JPEG of 100x100 without pixels", jpegHeader(100, 100), "not a JPEG or PNG image"},
        {"JPEG cut in its frame header", cutSof, "not a JPEG or PNG image"},
        {"PNG of 1x1 whose data inflates to 16 MB", inflating, "the image's data is larger than its 1x1 pixels"},
        {"JPEG with a Huffman table of 257 codes", crowdedTable, "not a JPEG or PNG image: a Huffman table of more"},
        {"JPEG with 257 codes past its table's declared length", shortDefinition,
         "not a JPEG or PNG image: a Huffman table of more"},
        {"JPEG whose Huffman table the file's end cuts", cutTable, "not a JPEG or PNG image: a Huffman table of more"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(Photo::decode(c.bytes, &error), nullptr) << c.label;
        // rfind at position 0 tests that the error starts with the expected reason, so a longer
        // message still matches.
        EXPECT_EQ(error.rfind(c.reason, 0), 0u) << c.label << ": " << error;
    }
}

TEST(Photo, PngWithEmptyImageDataChunksShowsItsPixels)
{
    const core::Data png = core::StbCodec::encodePng(bitmapOf("abc/def"));
    // 33 is where the IHDR chunk ends and, as the assertion below checks, where the encoder's
    // first image data chunk begins.
    const auto firstData = static_cast<std::ptrdiff_t>(kIhdrSize + 13 + 4);
    core::Data emptyData = {0, 0, 0, 0, 'I', 'D', 'A', 'T'};
    // An empty IDAT chunk: zero length, the type, and the check sum over the type alone, bytes 4
    // to 8.
    appendBigEndian(emptyData, crc32(emptyData, 4, 8), 4);
    core::Data padded = png;
    padded.insert(padded.begin() + firstData, emptyData.begin(), emptyData.end());
    padded.insert(padded.begin() + firstData, emptyData.begin(), emptyData.end());
    // After two 12-byte empty chunks the encoder's own first chunk sits 24 bytes later, with its
    // type after its 4-byte length.
    ASSERT_EQ(std::string(padded.begin() + firstData + 24 + 4, padded.begin() + firstData + 24 + 8), "IDAT");
    // The last 12 bytes are the closing chunk with no data, so a third empty chunk goes just
    // before it, after the real data.
    padded.insert(padded.end() - 12, emptyData.begin(), emptyData.end());

    auto photo = Photo::decode(padded);
    ASSERT_TRUE(photo);
    EXPECT_EQ(lettersOf(*photo), "abc/def");
}

// A photo's bytes the reader once decoded from memory it never filled, or
// copied from no buffer, are refused with a reason; a good progressive JPEG
// whose tables come late still shows its pixels. CTest runs this suite with
// every new block of the heap filled with a non-zero byte (the sanitizer
// build), as stale memory may be, so that the reader reading memory it never
// filled cannot pass for reading zeros (see this folder's CMakeLists.txt).
TEST(HostilePicture, AScanWithoutItsTableOrImageDataCutBeforeItsCheckSumIsRefused)
{
    for (const auto& c : apptest::hostilePictures()) {
        SCOPED_TRACE(c.label);
        std::string error;
        const auto photo = Photo::decode(c.bytes, &error);
        if (c.good) {
            ASSERT_TRUE(photo) << error;
            EXPECT_EQ(photo->size(), (core::PixelSize{2, 1}));
            // A good case decodes to two pixels, the left with a high red value and the right with
            // a low one.
            EXPECT_GT(photo->storedPixel(0, 0)[0], 200);
            EXPECT_LT(photo->storedPixel(1, 0)[0], 55);
        } else {
            EXPECT_EQ(photo, nullptr);
            EXPECT_EQ(error.rfind("not a JPEG or PNG image: ", 0), 0u) << error;
        }
    }
}

TEST(Photo, PixelBufferOfTheWrongSizeIsRefused)
{
    // A 2x2 bitmap needs 16 bytes of RGBA; 3 bytes make the constructor throw.
    EXPECT_THROW(Photo(Bitmap{2, 2, std::vector<std::uint8_t>(3)}, Orientation::Up), std::invalid_argument);
}

} // namespace
