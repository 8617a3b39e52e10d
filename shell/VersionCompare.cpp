/*
 * Compares version texts by walking both at once. Where both sides are at a digit, whole digit
 * runs are compared by numeric value; everywhere else, single characters are compared by byte
 * value.
 */
#include "shell/VersionCompare.h"

#include "platform/core/Text.h"
#include "shell/ZQUtils.h"

namespace {

// The digit run starting at `i`, without its leading zeros.
std::string_view digitRun(std::string_view text, std::size_t& i)
{
    const std::size_t start = i;
    while (i < text.size() && core::text::isAsciiDigit(text[i])) {
        ++i;
    }
    std::string_view run = text.substr(start, i - start);
    // Keeps one zero, so "000" compares as "0". Once leading zeros are trimmed, a longer run is
    // always the larger number.
    while (run.size() > 1 && run.front() == '0') {
        run.remove_prefix(1);
    }
    return run;
}

} // namespace

int compareVersions(std::string_view a, std::string_view b)
{
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (core::text::isAsciiDigit(a[i]) && core::text::isAsciiDigit(b[j])) {
            const std::string_view x = digitRun(a, i);
            const std::string_view y = digitRun(b, j);
            if (x.size() != y.size()) {
                // Example: for "1.10" against "1.9", the runs 1 and 1 match, the dots match, then
                // 10 is longer than 9, so the answer is 1.
                return x.size() < y.size() ? -1 : 1;
            }
            if (const int c = x.compare(y); c != 0) {
                return c < 0 ? -1 : 1;
            }
            continue;
        }
        if (a[i] != b[j]) {
            return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]) ? -1 : 1;
        }
        ++i;
        ++j;
    }
    // When one text is a prefix of the other, the longer one is newer: "1" against "1.0" gives -1.
    if (i < a.size()) {
        return 1;
    }
    return j < b.size() ? -1 : 0;
}

bool systemIsAtLeast(std::string_view version) { return compareVersions(ZQUtils::systemVersion(), version) >= 0; }
