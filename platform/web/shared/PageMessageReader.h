#pragma once

#include "platform/web/shared/PageMessage.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace web {

// Cuts the bytes that come from the other side into messages. Bytes are
// fed as they arrive, in pieces of any size; next() gives each whole
// message once its last byte has come. A frame longer than a message of
// its kind may be from that side (told as soon as its first five bytes
// have come, before the rest is kept), of an unknown kind, or whose fields
// do not fill it exactly breaks the reader for good: failed() is then true
// and error() says why, and the other side is no longer to be believed.
class PageMessageReader {
public:
    // The longest frame of a kind the other side may send; 0 for a kind it
    // never sends.
    using FrameBound = std::size_t (*)(PageMessage::Kind kind);

    // Frames of any known kind up to PageMessage::kMaxFrameBytes.
    PageMessageReader() = default;
    explicit PageMessageReader(FrameBound bound) : bound_(bound) {}

    void feed(std::string_view bytes);
    [[nodiscard]] std::optional<PageMessage> next();

    [[nodiscard]] bool failed() const { return !error_.empty(); }
    [[nodiscard]] const std::string& error() const { return error_; }
    // Bytes fed and not yet read as a message.
    [[nodiscard]] std::size_t buffered() const { return buffer_.size() - start_; }

private:
    // The room for bytes kept between messages.
    static constexpr std::size_t kKeptBytes = std::size_t{1} << 20;

    std::optional<PageMessage> fail(std::string error);

    FrameBound bound_ = nullptr;
    std::string buffer_;
    std::size_t start_ = 0;
    std::string error_;
};

} // namespace web
