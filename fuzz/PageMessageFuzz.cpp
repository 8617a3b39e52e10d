// What a page process sends the app: any bytes, cut into pieces as the
// socket may deliver them (the first byte picks the size of the pieces),
// read as messages within the bounds of their kinds, as the app reads them,
// and each read strictly as its kind. A message read as its kind must be
// written back as the very message that came, and a document read back
// must mean what a document may: its items within the caps, every kind and
// heading level in range and every index inside its list, as checked here
// apart from the reader.

#include "platform/core/Text.h"
#include "platform/web/shared/DocumentCodec.h"
#include "platform/web/shared/PageMessageReader.h"
#include "platform/web/shared/PageReplies.h"
#include "platform/web/shared/PageTitle.h"
#include "platform/web/shared/ValueCodec.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

// Whether `index` names an item of a list of `size`, or none (-1).
bool namesOneOf(int index, std::size_t size)
{
    return index == -1 || (index >= 0 && static_cast<std::size_t>(index) < size);
}

// Whether the document holds what a document may.
bool meansADocument(const web::HtmlDocument& document)
{
    using Block = web::TextBlock::Kind;
    using Control = web::PageControl::Kind;
    std::size_t items = document.controls().size() + document.scripts().size();
    if (document.controls().size() > web::DocumentCodec::kMaxControls ||
        core::text::utf16Length(document.title()) > web::PageTitle::kMaxUnits) {
        return false;
    }
    for (const auto& block : document.blocks()) {
        const bool heading = block.kind == Block::Heading;
        const bool known = heading || block.kind == Block::Paragraph || block.kind == Block::ListItem;
        if (!known || (heading ? block.level < 1 || block.level > 6 : block.level != 0)) {
            return false;
        }
        items += 1 + block.spans.size();
        for (const auto& span : block.spans) {
            if (!namesOneOf(span.control, document.controls().size())) {
                return false;
            }
        }
    }
    for (const auto& control : document.controls()) {
        const bool known = control.kind == Control::Link || control.kind == Control::Button;
        if (!known || !namesOneOf(control.form, document.forms().size())) {
            return false;
        }
    }
    for (const auto& form : document.forms()) {
        items += 1 + form.fields.size();
    }
    return items <= web::DocumentCodec::kMaxItems;
}

// Whether a message that reads as its kind writes back as itself.
bool writesBack(const web::PageMessage& message)
{
    using Kind = web::PageMessage::Kind;
    switch (message.kind) {
    case Kind::Ready: return !web::ReadyReply::read(message) || web::ReadyReply{}.message() == message;
    case Kind::Result: {
        const auto read = web::ResultReply::read(message);
        // A list is read as nothing, unread.
        if (read && read->value.isUnset() && web::ValueCodec::isList(message.field(1))) {
            return true;
        }
        return !read || read->message() == message;
    }
    case Kind::Document: {
        const auto read = web::DocumentReply::read(message);
        return !read || (read->message() == message && meansADocument(read->document));
    }
    case Kind::NativeCall: {
        const auto read = web::CallReply::read(message);
        return !read || read->message() == message;
    }
    default: return false; // a kind the page process never sends is never read
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    const std::size_t piece = std::size_t{bytes[0]} + 1;
    const std::string_view input(reinterpret_cast<const char*>(bytes) + 1, size - 1);
    web::PageMessageReader reader(&web::PageReplyBounds::largestFrame);
    for (std::size_t at = 0; at < input.size(); at += piece) {
        reader.feed(input.substr(at, piece));
        while (auto message = reader.next()) {
            if (!writesBack(*message)) {
                std::abort();
            }
            for (const auto& field : message->fields) {
                static_cast<void>(web::ValueCodec::decode(field));
            }
        }
    }
    return 0;
}
