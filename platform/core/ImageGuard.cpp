#include "platform/core/ImageGuard.h"

#include "platform/core/ImageHeader.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace core {

namespace {

constexpr std::uint8_t kBaselineFrame = 0xC0;
constexpr std::uint8_t kProgressiveFrame = 0xC2;
constexpr std::uint8_t kDefineHuffmanTable = 0xC4;
constexpr std::uint8_t kEndOfImage = 0xD9;
constexpr std::uint8_t kStartOfScan = 0xDA;
constexpr std::uint8_t kQuantizationTable = 0xDB;
constexpr std::uint8_t kNumberOfLines = 0xDC;
constexpr std::uint8_t kRestartInterval = 0xDD;
constexpr std::uint8_t kComment = 0xFE;

// A byte of the file as the reader reads it: zero past the file's end.
std::size_t byteAt(const Data& bytes, std::size_t at) { return at < bytes.size() ? bytes[at] : 0; }

std::size_t bigEndian16(const Data& bytes, std::size_t at) { return (byteAt(bytes, at) << 8) | byteAt(bytes, at + 1); }

std::size_t bigEndian32(const Data& bytes, std::size_t at)
{
    return (bigEndian16(bytes, at) << 16) | bigEndian16(bytes, at + 2);
}

// One Huffman table of a definition: its class (0 for DC, 1 for AC) and id
// in one byte, and how many codes it has.
struct HuffmanTable {
    std::size_t classAndId = 0;
    std::size_t codes = 0;
};

// What the reader makes of one table definition at `at` (after its
// marker): whether one of its tables has more than 256 codes, which tables
// it defines, and whether the reader goes on after it.
struct TableDefinition {
    bool oversized = false;
    bool readOn = false;
    // Each table's class (0 for DC, 1 for AC) and id in one byte.
    std::vector<std::size_t> defined;
};

// The tables of the definition at `at`, read as the reader reads them: the
// definition's length, then while that length lasts a class and id byte,
// sixteen code counts and the codes, whether or not they still lie inside
// the definition or the file. The reader stops at a table of a class or id
// it does not know, and after a definition whose tables do not fill its
// length exactly.
TableDefinition tablesDefinedAt(const Data& jpeg, std::size_t at)
{
    TableDefinition definition;
    long remaining = static_cast<long>(bigEndian16(jpeg, at)) - 2;
    std::size_t table = at + 2;
    // Past the file's end every table is empty.
    while (remaining > 0 && table < jpeg.size()) {
        const std::size_t classAndId = byteAt(jpeg, table);
        if ((classAndId >> 4) > 1 || (classAndId & 15) > 3) {
            return definition;
        }
        std::size_t codes = 0;
        for (std::size_t i = 1; i <= 16; ++i) {
            codes += byteAt(jpeg, table + i);
        }
        if (codes > 256) {
            definition.oversized = true;
            return definition;
        }
        definition.defined.push_back(classAndId);
        table += 17 + codes;
        remaining -= static_cast<long>(17 + codes);
    }
    definition.readOn = remaining == 0;
    return definition;
}

// Where a JPEG's markers start, past its start marker (after as many fill
// bytes as it likes); nothing for a file that is no JPEG.
std::optional<std::size_t> jpegStart(const Data& jpeg)
{
    std::size_t start = 0;
    while (start < jpeg.size() && jpeg[start] == 0xFF) {
        ++start;
    }
    if (start == 0 || start >= jpeg.size() || jpeg[start] != 0xD8) {
        return std::nullopt;
    }
    return start + 1;
}

// Where the coded data of a scan that starts at `at` ends: at its first
// marker, a stuffed zero or a restart marker being none.
std::size_t codedDataEnd(const Data& jpeg, std::size_t at)
{
    for (; at < jpeg.size(); ++at) {
        if (jpeg[at] != 0xFF) {
            continue;
        }
        std::size_t next = at + 1;
        while (next < jpeg.size() && jpeg[next] == 0xFF) {
            ++next; // fill bytes
        }
        if (next < jpeg.size() && jpeg[next] != 0 && (jpeg[next] < 0xD0 || jpeg[next] > 0xD7)) {
            return at;
        }
        at = next;
    }
    return jpeg.size();
}

using DefinedTables = bool[2][4];

// Whether the reader takes the scan header at `at` (after its marker): one
// to four components, and a length that fits them.
bool isReadableScanHeader(const Data& jpeg, std::size_t at)
{
    const std::size_t components = byteAt(jpeg, at + 2);
    return components >= 1 && components <= 4 && bigEndian16(jpeg, at) == 6 + 2 * components;
}

// Whether the scan whose header is at `at` (after its marker) uses a table
// that is not defined: a sequential scan uses its components' DC and AC
// tables; a progressive scan of the DC coefficients their DC tables on its
// first pass and none on a later one, a scan of the AC coefficients their AC
// tables.
bool usesUndefinedTable(const Data& jpeg, std::size_t at, bool progressive, const DefinedTables& defined)
{
    const std::size_t components = byteAt(jpeg, at + 2);
    const std::size_t spectralStart = byteAt(jpeg, at + 3 + 2 * components);
    const bool firstPass = (byteAt(jpeg, at + 5 + 2 * components) >> 4) == 0;
    const bool usesDc = !progressive || (spectralStart == 0 && firstPass);
    const bool usesAc = !progressive || spectralStart > 0;
    for (std::size_t i = 0; i < components; ++i) {
        const std::size_t tables = byteAt(jpeg, at + 4 + 2 * i);
        const std::size_t dc = tables >> 4;
        const std::size_t ac = tables & 15;
        if (dc > 3 || ac > 3) {
            return false;
        }
        if ((usesDc && !defined[0][dc]) || (usesAc && !defined[1][ac])) {
            return true;
        }
    }
    return false;
}

// The markers whose segments the reader skips by their length: the
// quantization tables, the restart interval, the application segments
// (metadata) and comments.
bool isSkippedSegment(std::uint8_t marker)
{
    return marker == kQuantizationTable || marker == kRestartInterval || (marker >= 0xE0 && marker <= 0xEF) ||
           marker == kComment;
}

// Why the reader must not be handed a JPEG, or nothing: its markers
// followed once, as the reader follows them, so that every table
// definition the reader meets is met, and nothing else (a marker's bytes
// inside a table's codes, metadata or coded data are none). Between the
// segments before the frame header the reader skips bytes that start no
// marker; right after the start marker and after the frame header it stops
// at them. It stops at a second frame header, a marker it does not know (a
// number of lines before the frame among them), a scan header it refuses,
// and at the image's end.
std::optional<std::string> jpegRefusal(const Data& jpeg)
{
    const auto start = jpegStart(jpeg);
    if (!start) {
        return std::nullopt;
    }
    DefinedTables defined = {};
    bool framed = false;
    bool progressive = false;
    std::size_t at = *start;
    while (at < jpeg.size()) {
        if (jpeg[at] != 0xFF) {
            if (framed || at == *start) {
                return std::nullopt;
            }
            ++at;
            continue;
        }
        while (at < jpeg.size() && jpeg[at] == 0xFF) {
            ++at;
        }
        if (at >= jpeg.size()) {
            return std::nullopt;
        }
        const std::uint8_t marker = jpeg[at++];
        const std::size_t length = bigEndian16(jpeg, at);
        if (marker == kEndOfImage || length < 2) {
            return std::nullopt;
        }
        if (marker == kDefineHuffmanTable) {
            const auto definition = tablesDefinedAt(jpeg, at);
            if (definition.oversized) {
                return "a Huffman table of more than 256 codes";
            }
            for (const std::size_t table : definition.defined) {
                defined[table >> 4][table & 15] = true;
            }
            if (!definition.readOn) {
                return std::nullopt;
            }
        } else if (marker >= kBaselineFrame && marker <= kProgressiveFrame) {
            if (framed) {
                return std::nullopt;
            }
            framed = true;
            progressive = marker == kProgressiveFrame;
        } else if (marker == kStartOfScan) {
            if (!framed || !isReadableScanHeader(jpeg, at)) {
                return std::nullopt;
            }
            if (usesUndefinedTable(jpeg, at, progressive, defined)) {
                return "a scan uses a Huffman table that no table definition before it defines";
            }
            at = codedDataEnd(jpeg, at + length);
            continue;
        } else if (!isSkippedSegment(marker) && !(framed && marker == kNumberOfLines)) {
            return std::nullopt;
        }
        at += length;
    }
    return std::nullopt;
}

constexpr std::size_t kChunkFrame = 12; // length, type and check sum

// One chunk of a PNG: where it starts, the length of its data, whether it
// is an image data chunk, and whether the file holds all of it (its data
// and its check sum).
struct PngChunk {
    std::size_t at = 0;
    std::size_t length = 0;
    bool imageData = false;
    bool whole = false;
};

// The chunks of a PNG whose length and type the file holds, in order: the
// last may be cut short. None for a file that is no PNG.
std::vector<PngChunk> pngChunks(const Data& png)
{
    std::vector<PngChunk> chunks;
    const auto& signature = ImageHeader::kPngSignature;
    if (png.size() < signature.size() || !std::equal(signature.begin(), signature.end(), png.begin())) {
        return chunks;
    }
    std::size_t at = signature.size();
    while (at + 8 <= png.size()) {
        PngChunk chunk{at, bigEndian32(png, at), false, false};
        chunk.imageData = std::equal(png.begin() + static_cast<std::ptrdiff_t>(at + 4),
                                     png.begin() + static_cast<std::ptrdiff_t>(at + 8), "IDAT");
        chunk.whole = png.size() - at >= kChunkFrame && chunk.length <= png.size() - at - kChunkFrame;
        chunks.push_back(chunk);
        if (!chunk.whole) {
            break;
        }
        at += kChunkFrame + chunk.length;
    }
    return chunks;
}

// Whether a PNG's image data chunk is cut before its check sum: the reader
// would copy an empty one from no buffer at all. A PNG cut anywhere else
// the reader refuses itself.
bool imageDataIsCut(const Data& png)
{
    const auto chunks = pngChunks(png);
    return !chunks.empty() && chunks.back().imageData && !chunks.back().whole;
}

} // namespace

std::optional<std::string> ImageGuard::refusal(const Data& bytes)
{
    if (auto refused = jpegRefusal(bytes)) {
        return refused;
    }
    if (imageDataIsCut(bytes)) {
        return "its image data is cut before its check sum";
    }
    return std::nullopt;
}

std::optional<Data> ImageGuard::withoutEmptyImageData(const Data& png)
{
    std::optional<Data> kept;
    std::size_t copiedTo = 0;
    for (const auto& chunk : pngChunks(png)) {
        if (!chunk.whole || !chunk.imageData || chunk.length != 0) {
            continue;
        }
        if (!kept) {
            kept.emplace();
        }
        kept->insert(kept->end(), png.begin() + static_cast<std::ptrdiff_t>(copiedTo),
                     png.begin() + static_cast<std::ptrdiff_t>(chunk.at));
        copiedTo = chunk.at + kChunkFrame;
    }
    if (kept) {
        kept->insert(kept->end(), png.begin() + static_cast<std::ptrdiff_t>(copiedTo), png.end());
    }
    return kept;
}

} // namespace core
