#pragma once

#include "platform/web/PageMessage.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace web {

// Cuts the bytes that come from the other side into messages. Bytes are
// fed as they arrive, in pieces of any size; next() gives each whole
// message once its last byte has come. A frame longer than a message may
// be, of an unknown kind, or whose fields do not fill it exactly breaks
// the reader for good: failed() is then true and error() says why, and
// the other side is no longer to be believed.
class PageMessageReader {
public:
    void feed(std::string_view bytes);
    [[nodiscard]] std::optional<PageMessage> next();

    [[nodiscard]] bool failed() const { return !error_.empty(); }
    [[nodiscard]] const std::string& error() const { return error_; }
    // Bytes fed and not yet read as a message.
    [[nodiscard]] std::size_t buffered() const { return buffer_.size() - start_; }

private:
    std::optional<PageMessage> fail(std::string error);

    std::string buffer_;
    std::size_t start_ = 0;
    std::string error_;
};

} // namespace web
