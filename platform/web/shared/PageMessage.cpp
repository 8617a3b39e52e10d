/*
 * Serializes a message into one length-prefixed frame, and gives bounded access to its fields.
 */
#include "platform/web/shared/PageMessage.h"

#include "platform/web/shared/WireWriter.h"

namespace web {

std::string PageMessage::frame() const
{
    // Written once into its room: a frame may be megabytes.
    std::size_t length = 1 + 4 + 4;
    // Kind, request and field count take 9 bytes, and each field adds 4 plus its bytes: fields of
    // 3 and 5 bytes give 25, so the frame is 29 bytes with its own prefix.
    for (const auto& text : fields) {
        length += 4 + text.size();
    }
    // Checked before writing, so an oversize message allocates nothing.
    if (length > kMaxFrameBytes || fields.size() > kMaxFields) {
        return {};
    }
    WireWriter out(4 + length);
    out.number(static_cast<std::uint32_t>(length));
    out.byte(static_cast<std::uint8_t>(kind));
    out.number(request);
    out.number(static_cast<std::uint32_t>(fields.size()));
    for (const auto& text : fields) {
        out.text(text);
    }
    return out.take();
}

const std::string& PageMessage::field(std::size_t index) const
{
    static const std::string none;
    return index < fields.size() ? fields[index] : none;
}

bool PageMessage::isKnownKind(std::uint8_t kind)
{
    // The kinds run contiguously from Setup to Ping, so one range test covers every one.
    return kind >= static_cast<std::uint8_t>(Kind::Setup) && kind <= static_cast<std::uint8_t>(Kind::Ping);
}

} // namespace web
