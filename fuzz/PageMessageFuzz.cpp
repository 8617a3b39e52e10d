// What a page process sends the app: any bytes, cut into pieces as the
// socket may deliver them (the first byte picks the size of the pieces),
// read as messages within the bounds of their kinds, as the app reads them,
// and each read strictly as its kind. A message read as its kind must be
// written back as the very message that came, and a document read back
// must hold only indexes inside its lists.

#include "platform/web/shared/DocumentCodec.h"
#include "platform/web/shared/PageMessageReader.h"
#include "platform/web/shared/PageReplies.h"
#include "platform/web/shared/ValueCodec.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

// Whether a message that reads as its kind writes back as itself.
bool writesBack(const web::PageMessage& message)
{
    using Kind = web::PageMessage::Kind;
    switch (message.kind) {
    case Kind::Ready: return !web::ReadyReply::read(message) || web::ReadyReply{}.message() == message;
    case Kind::Result: {
        const auto read = web::ResultReply::read(message);
        return !read || read->message() == message;
    }
    case Kind::Document: {
        const auto read = web::DocumentReply::read(message);
        return !read || read->message() == message;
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
