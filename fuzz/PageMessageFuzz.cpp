// What a page process sends the app: any bytes, cut into pieces as the
// socket may deliver them (the first byte picks the size of the pieces: its
// low six bits a number of units, its high two bits the unit, of 1, 64, 4096
// or 262144 bytes, so that a message of megabytes is not fed byte by byte),
// read as messages within the bounds of their kinds, as the app reads them,
// and each read strictly as its kind. The rest of the input stands for the
// bytes sent with counted lists and sized runs (ByteRuns), so that a small
// input can make a document at its caps and past them. A message read as
// its kind must be written back as the very message that came; a result or
// a call is read exactly when its fields mean one, and as what they say;
// and a document read back must mean what a document may, all as checked
// here apart from the readers (PageReplyMeaning).

#include "fuzz/ByteRuns.h"
#include "fuzz/FuzzerDictionary.h"
#include "fuzz/PageReplyMeaning.h"
#include "platform/web/shared/PageMessageReader.h"
#include "platform/web/shared/PageReplies.h"
#include "platform/web/shared/ValueCodec.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// The most bytes an input stands for: a document past its caps of items
// (1.6 MB of the least items) and of controls (2.5 MB), not the time of
// many larger ones, whose frames' bound the reader tells from their first bytes.
constexpr std::size_t kMostBytes = std::size_t{4} << 20;

// Whether a message that reads as its kind writes back as itself, and means what it was read as.
bool readsAsItMeans(const web::PageMessage& message)
{
    using Kind = web::PageMessage::Kind;
    using Meaning = fuzz::PageReplyMeaning;
    switch (message.kind) {
    case Kind::Ready: return !web::ReadyReply::read(message) || web::ReadyReply{}.message() == message;
    case Kind::Result: {
        const auto read = web::ResultReply::read(message);
        if (!Meaning::result(message, read)) {
            return false;
        }
        // A list is read as nothing, unread.
        if (read && read->value.isUnset() && web::ValueCodec::isList(message.field(1))) {
            return true;
        }
        return !read || read->message() == message;
    }
    case Kind::Document: {
        const auto read = web::DocumentReply::read(message);
        return !read || (read->message() == message && Meaning::document(read->document));
    }
    case Kind::NativeCall: {
        const auto read = web::CallReply::read(message);
        return Meaning::call(message, read) && (!read || read->message() == message);
    }
    default: return false; // a kind the page process never sends is never read
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::FuzzerDictionary::useOwn(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    const std::size_t piece = (std::size_t{bytes[0]} % 64 + 1) << (6 * (bytes[0] / 64));
    const std::string sent =
        fuzz::ByteRuns::expand(std::string_view(reinterpret_cast<const char*>(bytes) + 1, size - 1), kMostBytes);
    const std::string_view input(sent);
    web::PageMessageReader reader(&web::PageReplyBounds::largestFrame);
    for (std::size_t at = 0; at < input.size(); at += piece) {
        reader.feed(input.substr(at, piece));
        while (auto message = reader.next()) {
            if (!readsAsItMeans(*message)) {
                std::abort();
            }
            for (const auto& field : message->fields) {
                static_cast<void>(web::ValueCodec::decode(field));
            }
        }
    }
    return 0;
}
