#include "platform/web/shared/PageMessage.h"

#include "platform/web/shared/WireWriter.h"

namespace web {

std::string PageMessage::frame() const
{
    WireWriter body;
    body.byte(static_cast<std::uint8_t>(kind));
    body.number(request);
    body.number(static_cast<std::uint32_t>(fields.size()));
    for (const auto& text : fields) {
        body.text(text);
    }
    if (body.size() > kMaxFrameBytes || fields.size() > kMaxFields) {
        return {};
    }
    WireWriter out;
    out.number(static_cast<std::uint32_t>(body.size()));
    return out.take() + body.take();
}

const std::string& PageMessage::field(std::size_t index) const
{
    static const std::string none;
    return index < fields.size() ? fields[index] : none;
}

bool PageMessage::isKnownKind(std::uint8_t kind)
{
    return kind >= static_cast<std::uint8_t>(Kind::Setup) && kind <= static_cast<std::uint8_t>(Kind::Ready);
}

} // namespace web
