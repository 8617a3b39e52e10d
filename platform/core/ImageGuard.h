#pragma once

#include "platform/core/Value.h"

#include <optional>
#include <string>

namespace core {

// The faults of a JPEG or PNG that the image reader (stb) does not catch
// itself and reads past a buffer or from memory it never filled, found by
// reading the file's markers and chunks as the reader meets them, before it
// is handed the bytes. A JPEG's markers are followed once from its start, in
// time linear in the file: the bytes of a marker inside metadata, a table's
// codes or coded data are no marker, as they are none to the reader.
class ImageGuard {
public:
    // Why the reader must not be handed the bytes, or nothing:
    // - a JPEG that defines a Huffman table of more than 256 codes (the
    //   reader writes such a table past its end), every definition the
    //   reader meets counting, in the headers or between scans;
    // - a JPEG scan that uses a Huffman table no definition before it has
    //   defined (the reader decodes it with a table it never filled);
    // - a PNG whose image data chunk is cut before its check sum (an empty
    //   one is copied from no buffer at all).
    [[nodiscard]] static std::optional<std::string> refusal(const Data& bytes);

    // A PNG without its empty image data chunks, or nothing when it has none.
    // The reader copies each data chunk into a buffer it makes at the first
    // chunk that holds data, so an empty one before that is copied from no
    // buffer at all; an empty chunk adds nothing to the image, so it is left
    // out.
    [[nodiscard]] static std::optional<Data> withoutEmptyImageData(const Data& png);
};

} // namespace core
