/*
 * Finds one named line in a process status text and turns its kilobyte amount into bytes. Only the
 * first line with exactly that name is read; a later line of the same name is never looked at.
 */
#include "platform/web/shared/ProcessStatus.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <system_error>

namespace web {

std::optional<std::size_t> ProcessStatus::bytes(std::string_view status, std::string_view name)
{
    std::size_t start = 0;
    while (start < status.size()) {
        const auto stop = status.find('\n', start);
        const auto line = status.substr(start, stop == std::string_view::npos ? std::string_view::npos : stop - start);
        start = stop == std::string_view::npos ? status.size() : stop + 1;
        // The name must be followed directly by ':', so "VmPTE" never matches a line named
        // "VmPTEx", and a line that is only the name is skipped.
        if (line.size() <= name.size() || line.substr(0, name.size()) != name || line[name.size()] != ':') {
            continue;
        }
        auto amount = line.substr(name.size() + 1);
        amount.remove_prefix(std::min(amount.find_first_not_of(" \t"), amount.size()));
        std::size_t kilobytes = 0;
        const auto [end, error] = std::from_chars(amount.data(), amount.data() + amount.size(), kilobytes);
        // No digits, or anything after them other than exactly " kB", gives nothing rather than a
        // later line; 1024 kB gives 1048576, and an amount whose bytes would not fit in size_t
        // gives nothing.
        if (error != std::errc() || std::string_view(end, amount.data() + amount.size()) != " kB" ||
            kilobytes > std::numeric_limits<std::size_t>::max() / 1024) {
            return std::nullopt;
        }
        return kilobytes * 1024;
    }
    return std::nullopt;
}

} // namespace web
