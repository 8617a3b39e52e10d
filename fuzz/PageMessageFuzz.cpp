// What a page process sends the app: any bytes, cut into pieces as the
// socket may deliver them (the first byte picks the size of the pieces),
// read as messages, and each field read as a value and as a document, as
// the app reads the page's answers. A document read back must hold only
// indexes inside its lists, and writing it again must give the same bytes.

#include "platform/web/DocumentCodec.h"
#include "platform/web/PageMessageReader.h"
#include "platform/web/ValueCodec.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    const std::size_t piece = std::size_t{bytes[0]} + 1;
    const std::string_view input(reinterpret_cast<const char*>(bytes) + 1, size - 1);
    web::PageMessageReader reader;
    for (std::size_t at = 0; at < input.size(); at += piece) {
        reader.feed(input.substr(at, piece));
        while (auto message = reader.next()) {
            for (const auto& field : message->fields) {
                static_cast<void>(web::ValueCodec::decode(field));
                const auto document = web::DocumentCodec::decode(field);
                if (document && web::DocumentCodec::encode(*document) != field) {
                    std::abort();
                }
            }
        }
    }
    return 0;
}
