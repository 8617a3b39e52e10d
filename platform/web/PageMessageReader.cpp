/*
 * Buffers the bytes fed to it and reads frames from start_. Each frame is a 4-byte length followed
 * by a body holding a kind byte, a field count and that many texts, all read with WireReader. next
 * gives nothing until a whole frame is buffered. A malformed frame goes through fail, which keeps
 * the error and drops the buffer, and after that every feed and next does nothing.
 */
#include "platform/web/PageMessageReader.h"

#include "platform/web/WireReader.h"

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
    } else if (start_ > (std::size_t{1} << 20)) {
        // The read prefix is cut once it passes 1 MiB. This keeps the buffer bounded without
        // copying on every feed.
        buffer_.erase(0, start_);
        start_ = 0;
    }
    buffer_.append(bytes);
}

std::optional<PageMessage> PageMessageReader::next()
{
    if (failed() || buffered() < 4) {
        return std::nullopt;
    }
    const std::string_view pending = std::string_view(buffer_).substr(start_);
    WireReader head(pending.substr(0, 4));
    const std::uint32_t length = head.number();
    // The length is checked before waiting for the body, so a huge length fails at once instead of
    // waiting forever.
    if (length > PageMessage::kMaxFrameBytes) {
        return fail("a message of " + std::to_string(length) + " bytes is too long");
    }
    // buffered() is at least 4 here, so the subtraction cannot wrap.
    if (pending.size() - 4 < length) {
        return std::nullopt;
    }
    WireReader body(pending.substr(4, length));
    start_ += 4 + std::size_t{length};
    const std::uint8_t kind = body.byte();
    if (!body.ok() || !PageMessage::isKnownKind(kind)) {
        return fail("a message of an unknown kind");
    }
    PageMessage message;
    message.kind = static_cast<PageMessage::Kind>(kind);
    const std::size_t fields = body.count(4);
    // This check comes before reserve, so a claimed count cannot size the vector past kMaxFields.
    if (fields > PageMessage::kMaxFields) {
        return fail("a message with too many fields");
    }
    message.fields.reserve(fields);
    for (std::size_t i = 0; i < fields && body.ok(); ++i) {
        message.fields.push_back(body.text());
    }
    // atEnd also rejects bytes left over after the last field.
    if (!body.ok() || !body.atEnd()) {
        return fail("a message whose fields do not fill it");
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
