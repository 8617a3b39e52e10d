/*
 * Keeps fed bytes in one buffer with a read offset, start_, and cuts whole frames from it. feed()
 * compacts and appends. next() checks the head of the next frame, bounds it, and parses it once it
 * is complete. fail() records an error and drops everything, after which feed() and next() both do
 * nothing.
 */
#include "platform/web/shared/PageMessageReader.h"

#include "platform/web/shared/WireReader.h"

namespace web {

void PageMessageReader::feed(std::string_view bytes)
{
    if (failed()) {
        return;
    }
    // Drop what was read before the buffer grows again.
    if (start_ > 0 && start_ == buffer_.size()) {
        buffer_.clear();
        start_ = 0;
    } else if (start_ > kKeptBytes) {
        buffer_.erase(0, start_);
        start_ = 0;
    }
    buffer_.append(bytes);
}

std::optional<PageMessage> PageMessageReader::next()
{
    // Five bytes are the length and the kind, enough to judge a frame before its body comes.
    if (failed() || buffered() < 5) {
        return std::nullopt;
    }
    const std::string_view pending = std::string_view(buffer_).substr(start_);
    WireReader head(pending.substr(0, 5));
    const std::uint32_t length = head.number();
    const std::uint8_t kind = head.byte();
    // A zero length would leave no room even for the kind byte.
    if (length == 0 || !PageMessage::isKnownKind(kind)) {
        return fail("a message of an unknown kind");
    }
    const std::size_t longest = bound_ ? bound_(static_cast<PageMessage::Kind>(kind)) : PageMessage::kMaxFrameBytes;
    if (length > longest) {
        return fail("a message of kind " + std::to_string(kind) + " and " + std::to_string(length) +
                    " bytes is too long");
    }
    // The length counts everything after its own 4 bytes, kind included: a length of 9 needs 13
    // bytes pending.
    if (pending.size() - 4 < length) {
        return std::nullopt;
    }
    WireReader body(pending.substr(5, length - 1));
    // start_ moves past the frame before its body is parsed; a malformed body then fails, which
    // resets start_ anyway.
    start_ += 4 + std::size_t{length};
    PageMessage message;
    message.kind = static_cast<PageMessage::Kind>(kind);
    message.request = body.number();
    const std::size_t fields = body.count(4);
    if (fields > PageMessage::kMaxFields) {
        return fail("a message with too many fields");
    }
    message.fields.reserve(fields);
    for (std::size_t i = 0; i < fields && body.ok(); ++i) {
        message.fields.push_back(body.text());
    }
    if (!body.ok() || !body.atEnd()) {
        return fail("a message whose fields do not fill it");
    }
    if (start_ == buffer_.size() && buffer_.capacity() > kKeptBytes) {
        std::string().swap(buffer_); // a long message's room is not kept after it
        start_ = 0;
    }
    return message;
}

std::optional<PageMessage> PageMessageReader::fail(std::string error)
{
    error_ = std::move(error);
    buffer_.clear();
    start_ = 0;
    return std::nullopt;
}

} // namespace web
