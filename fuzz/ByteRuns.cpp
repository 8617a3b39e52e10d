#include "fuzz/ByteRuns.h"

#include <algorithm>

namespace fuzz {

std::string ByteRuns::expand(std::string_view input, std::size_t most)
{
    ByteRuns runs(input, most);
    std::string out;
    runs.expandRun(out, false);
    return out;
}

void ByteRuns::expandRun(std::string& out, bool sized)
{
    while (at_ < input_.size()) {
        const bool marked = input_[at_] == kMark && at_ + 1 < input_.size();
        const char mark = marked ? input_[at_ + 1] : '\0';
        if (mark == kCloseSized) {
            at_ += 2;
            if (sized) {
                return;
            }
            continue; // closes nothing
        }
        if (mark == kOpenSized) {
            at_ += 2;
            // The run is written in place, and its size before it once it is known.
            const std::size_t size = out.size();
            appendNumber(out, 0);
            expandRun(out, true);
            putNumber(out, size, static_cast<std::uint32_t>(out.size() - size - 4));
            continue;
        }
        if (mark == kCounted) {
            at_ += 2;
            countedList(out);
            continue;
        }
        append(out, input_.substr(at_, 1));
        ++at_;
    }
}

void ByteRuns::countedList(std::string& out)
{
    // The count's digits, and the one byte that ends them.
    std::size_t count = 0;
    while (at_ < input_.size() && input_[at_] >= '0' && input_[at_] <= '9') {
        count = std::min<std::size_t>(count * 10 + static_cast<std::size_t>(input_[at_] - '0'), kMostCount);
        ++at_;
    }
    if (at_ + 2 > input_.size()) {
        at_ = input_.size();
        return; // a header cut short: no list
    }
    const std::size_t length = static_cast<std::uint8_t>(input_[at_ + 1]);
    const std::string_view item = input_.substr(at_ + 2, length);
    at_ += 2 + item.size();
    // As many of the items as fit, and their count.
    const std::size_t room = written_ < most_ ? most_ - written_ : 0;
    const std::size_t written = item.empty() ? count : std::min(count, room / item.size());
    appendNumber(out, static_cast<std::uint32_t>(written));
    if (item.empty() || written == 0) {
        return;
    }
    // The item, then what is written of the list again, doubling it, in one room.
    const std::size_t start = out.size();
    const std::size_t bytes = written * item.size();
    out.reserve(start + bytes);
    out += item;
    while (out.size() - start < bytes) {
        out.append(out, start, std::min(out.size() - start, bytes - (out.size() - start)));
    }
    written_ += bytes;
}

void ByteRuns::append(std::string& out, std::string_view bytes)
{
    if (written_ + bytes.size() > most_) {
        return;
    }
    written_ += bytes.size();
    out += bytes;
}

void ByteRuns::appendNumber(std::string& out, std::uint32_t number)
{
    out.append(4, '\0');
    putNumber(out, out.size() - 4, number);
}

void ByteRuns::putNumber(std::string& out, std::size_t at, std::uint32_t number)
{
    for (std::size_t k = 0; k < 4; ++k) {
        out[at + k] = static_cast<char>(number >> (8 * k) & 0xFF);
    }
}

} // namespace fuzz
