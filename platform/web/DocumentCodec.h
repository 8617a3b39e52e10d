#pragma once

#include "platform/web/HtmlDocument.h"

#include <optional>
#include <string>
#include <string_view>

namespace web {

// A parsed page as it crosses from the page process to the app: its title,
// blocks, controls, scripts and forms in the wire format of WireWriter.
class DocumentCodec {
public:
    [[nodiscard]] static std::string encode(const HtmlDocument& document);
    // Nothing for bytes that are no document, or one whose indexes point
    // outside its lists (a control's form, a span's control).
    [[nodiscard]] static std::optional<HtmlDocument> decode(std::string_view bytes);
};

} // namespace web
