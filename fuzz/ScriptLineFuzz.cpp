// Hostile terminal scripts: any line of a replayed session file, read as
// the terminal reads its commands.

#include "app/CommandParser.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    std::size_t from = 0;
    for (int number = 1; from <= text.size(); ++number) {
        const auto end = text.find('\n', from);
        const auto line = text.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from);
        static_cast<void>(CommandParser::parse(line, number));
        if (end == std::string_view::npos) {
            break;
        }
        from = end + 1;
    }
    return 0;
}
