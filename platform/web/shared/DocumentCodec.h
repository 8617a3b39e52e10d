#pragma once

#include "platform/web/shared/HtmlDocument.h"

#include <optional>
#include <string>
#include <string_view>

namespace web {

// A parsed page as it crosses from the page process to the app: its title,
// blocks, controls, scripts and forms in the wire format of WireWriter.
// What the parser makes of any page reads back as the same document.
class DocumentCodec {
public:
    // The most items in one list of a document (blocks, a block's spans,
    // controls, scripts, forms, a form's fields): no item the parser makes
    // takes fewer than four bytes of the page.
    static constexpr std::size_t kMaxItems = HtmlDocument::kMaxBytes / 4;

    [[nodiscard]] static std::string encode(const HtmlDocument& document);
    // Nothing for bytes that are no document: cut short or running on, a
    // list longer than kMaxItems, a kind out of range, a heading's level
    // outside 1 to 6 (any other block's is 0), a form's method neither 0
    // nor 1, or an index that points outside its list (a control's form, a
    // span's control).
    [[nodiscard]] static std::optional<HtmlDocument> decode(std::string_view bytes);
};

} // namespace web
