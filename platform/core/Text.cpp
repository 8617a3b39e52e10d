/*
 * UTF-8 text helpers: counting and slicing by UTF-16 units or by characters, checking and decoding
 * UTF-8, spotting blank and control characters, escaping text so it can be shown or logged,
 * encoding code points, shortening, trimming and stripping line-end and byte-order marks. Two
 * decoders serve them. `walk` sizes a character from its lead byte alone and takes a broken byte
 * as one character, so counting and slicing never stop on bad input. `wellFormedLength` and
 * `codePointAt` accept only well-formed characters and drive the escaping and the character tests.
 * The functions share no state.
 */
#include "platform/core/Text.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace core::text {

namespace {

// Length in bytes of the UTF-8 sequence that starts with `lead`, or 0 when
// the byte cannot start one.
std::size_t sequenceLength(unsigned char lead)
{
    // Only the lead byte's high bits are read; continuation bytes and overlong or surrogate forms
    // are not checked here. E.g. 0xE4 gives 3, while 0x80..0xBF and 0xF8 and above give 0.
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 0;
}

// Walks the text character by character, calling `visit(byteOffset,
// byteLength, utf16Units)`; stops when visit returns false. A malformed
// byte counts as one character of one unit.
template <typename Visit>
void walk(std::string_view text, Visit visit)
{
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t length = sequenceLength(static_cast<unsigned char>(text[i]));
        // A bad lead, or a sequence that runs past the end, is taken as one byte, so the walk
        // always advances and never reads beyond the text.
        if (length == 0 || i + length > text.size()) {
            length = 1;
        }
        // Four-byte characters lie above U+FFFF and take a surrogate pair in UTF-16; shorter ones
        // take one unit.
        const std::size_t units = length == 4 ? 2 : 1;
        if (!visit(i, length, units)) {
            return;
        }
        i += length;
    }
}

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

std::string hexEscape(const char* form, unsigned value)
{
    char out[8];
    std::snprintf(out, sizeof out, form, value);
    return out;
}

// The length of the well-formed UTF-8 character at `at`, or 0 when the
// bytes there are none (a stray, overlong or surrogate form, or cut short).
std::size_t wellFormedLength(std::string_view text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead < 0x80) {
        return 1;
    }
    // 0xC0 and 0xC1 can only start overlong two-byte forms, so they fall to the last branch; e.g.
    // C0 80 gives 0.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // The bounds on the second byte refuse overlong forms (E0 below A0, F0 below 90), the
        // surrogates (ED above 9F, e.g. ED A0 80 for U+D800) and anything past U+10FFFF (F4 above
        // 8F).
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // The length is checked before the second byte is read, so a cut-short sequence at the end
    // gives 0 instead of reading past the text.
    if (at + length > text.size()) {
        return 0;
    }
    const auto second = static_cast<unsigned char>(text[at + 1]);
    if (second < low || second > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (!isContinuation(static_cast<unsigned char>(text[at + i]))) {
            return 0;
        }
    }
    return length;
}

// The code point of the well-formed character of `length` bytes at `at`.
char32_t codePointAt(std::string_view text, std::size_t at, std::size_t length)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    // The mask keeps the lead's payload bits: 0x1F for two bytes, 0x0F for three and 0x07 for
    // four. E.g. C3 A9: 0x03, then (0x03 << 6) | 0x29 = 0xE9, é.
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        code = (code << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
    }
    return code;
}

bool isBlankCharacter(char32_t code)
{
    // Besides spaces and line separators, the zero-width U+200B..U+200D, U+2060 and U+FEFF count
    // as blank.
    return (code >= 0x09 && code <= 0x0D) || code == 0x20 || code == 0x85 || code == 0xA0 || code == 0x1680 ||
           code == 0x180E || (code >= 0x2000 && code <= 0x200D) || code == 0x2028 || code == 0x2029 || code == 0x202F ||
           code == 0x205F || code == 0x2060 || code == 0x3000 || code == 0xFEFF;
}

bool isControlCharacter(char32_t code) { return code < 0x20 || (code >= 0x7F && code <= 0x9F); }

// Whether the text holds a well-formed character that `is` takes; a byte
// that is not UTF-8 is none.
bool holdsCharacter(std::string_view text, bool (*is)(char32_t))
{
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = wellFormedLength(text, at);
        if (length != 0 && is(codePointAt(text, at, length))) {
            return true;
        }
        // A broken byte is stepped over alone, so a well-formed character after it is still
        // tested.
        at += std::max<std::size_t>(length, 1);
    }
    return false;
}

std::string controlEscape(unsigned char byte)
{
    switch (byte) {
    case '\t': return "\\t";
    case '\r': return "\\r";
    case '\n': return "\\n";
    default: return hexEscape("\\x%02x", byte);
    }
}

} // namespace

std::size_t utf16Length(std::string_view utf8)
{
    std::size_t units = 0;
    walk(utf8, [&](std::size_t, std::size_t, std::size_t u) {
        units += u;
        return true;
    });
    return units;
}

std::string utf16Prefix(std::string_view utf8, std::size_t units)
{
    return utf16Substring(utf8, 0, units);
}

std::string utf16Substring(std::string_view utf8, std::size_t start, std::size_t length)
{
    std::string out;
    std::size_t position = 0;
    // Saturates where start + length overflows, so a length of SIZE_MAX means up to the end.
    const std::size_t end = start + length < start ? SIZE_MAX : start + length;
    walk(utf8, [&](std::size_t offset, std::size_t bytes, std::size_t units) {
        if (position >= end) {
            return false;
        }
        // A character is kept only when all its units lie in the range, so a surrogate pair cut by
        // either bound is dropped whole. E.g. "a😀b" with start 0 and length 2 gives "a"; with
        // start 2 and length 5 it gives "b".
        if (position >= start && position + units <= end) {
            out.append(utf8.substr(offset, bytes));
        }
        position += units;
        return true;
    });
    return out;
}

std::size_t characterCount(std::string_view utf8)
{
    std::size_t count = 0;
    walk(utf8, [&](std::size_t, std::size_t, std::size_t) {
        ++count;
        return true;
    });
    return count;
}

std::string characterSubstring(std::string_view utf8, std::size_t start, std::size_t count)
{
    std::string out;
    std::size_t index = 0;
    walk(utf8, [&](std::size_t offset, std::size_t bytes, std::size_t) {
        // Stops once `count` characters are kept; `index - start` is formed only when index >=
        // start, so it cannot wrap. A broken byte counts as one character here.
        if (index >= start && index - start >= count) {
            return false;
        }
        if (index >= start) {
            out.append(utf8.substr(offset, bytes));
        }
        ++index;
        return true;
    });
    return out;
}

// Gives the byte length of the longest well-formed prefix. E.g. "ab\xC0\x80" gives 2, since C0 80
// decodes to 0, below 0x80, the least a two-byte form may carry.
std::size_t validUtf8Length(std::string_view text)
{
    // The least code point each sequence length may carry (shorter forms
    // are overlong).
    static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = sequenceLength(lead);
        if (length == 0 || i + length > text.size()) {
            return i;
        }
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return i;
            }
            code = (code << 6) | (next & 0x3F);
        }
        if (code < kLeast[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return i;
        }
        i += length;
    }
    return i;
}

bool isValidUtf8(std::string_view text) { return validUtf8Length(text) == text.size(); }

std::string capitalizeFirst(std::string_view text)
{
    std::string out(text);
    if (!out.empty()) {
        // Only the first byte changes, through std::toupper under the C locale in force; a
        // multibyte first character is not upper-cased.
        out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
    }
    return out;
}

std::string toUpperAscii(std::string_view text)
{
    std::string out(text);
    for (auto& c : out) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return out;
}

std::string toLowerAscii(std::string_view text)
{
    std::string out(text);
    for (auto& c : out) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

std::string trim(std::string_view text)
{
    // Only the ASCII space, tab, LF and CR are removed; other blanks such as U+3000 stay (see
    // isBlank).
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isSpace(text[begin])) ++begin;
    while (end > begin && isSpace(text[end - 1])) --end;
    return std::string(text.substr(begin, end - begin));
}

namespace {

// The text with its control characters and broken bytes escaped, and its
// blanks but the space as well where `blanksToo`.
std::string escaped(std::string_view text, bool keepLineFeeds, bool blanksToo)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const auto byte = static_cast<unsigned char>(text[at]);
        const std::size_t length = wellFormedLength(text, at);
        // Each byte that starts no well-formed character becomes "\xNN" on its own, so the output
        // is valid UTF-8 that still shows what was there.
        if (length == 0) {
            out += hexEscape("\\x%02x", byte);
            ++at;
        } else if (length == 1 && (byte < 0x20 || byte == 0x7F) && !(byte == '\n' && keepLineFeeds)) {
            out += controlEscape(byte);
            ++at;
        } else if (length == 2 && byte == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0) {
            // The C1 controls, U+0080 to U+009F (CSI among them).
            out += hexEscape("\\u%04x", static_cast<unsigned char>(text[at + 1]));
            at += 2;
        } else if (blanksToo && byte != ' ' && isBlankCharacter(codePointAt(text, at, length))) {
            // Each blank past ASCII is below U+10000.
            out += hexEscape("\\u%04x", static_cast<unsigned>(codePointAt(text, at, length)));
            at += length;
        } else {
            out.append(text, at, length);
            at += length;
        }
    }
    return out;
}

} // namespace

std::string escapeControls(std::string_view text, bool keepLineFeeds) { return escaped(text, keepLineFeeds, false); }

std::string escapeControlsAndBlanks(std::string_view text) { return escaped(text, false, true); }

bool isBlank(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = wellFormedLength(text, at);
        // Empty text counts as blank; any broken byte makes the text not blank.
        if (length == 0 || !isBlankCharacter(codePointAt(text, at, length))) {
            return false;
        }
        at += length;
    }
    return true;
}

bool hasBlankCharacter(std::string_view text) { return holdsCharacter(text, isBlankCharacter); }

bool hasControlCharacter(std::string_view text) { return holdsCharacter(text, isControlCharacter); }

void appendUtf8(std::string& out, char32_t code)
{
    // Surrogates and values past U+10FFFF have no UTF-8 form and are written as U+FFFD.
    if ((code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) {
        code = 0xFFFD;
    }
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        // E.g. U+20AC gives E2 82 AC.
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

std::string shortened(std::string_view text, std::size_t limit)
{
    if (text.size() <= limit) {
        return std::string(text);
    }
    std::size_t cut = limit;
    // Backs over continuation bytes so the cut falls at a character's start; the ellipsis adds
    // three bytes, so the result may be up to limit + 3 bytes long. E.g. "héllo" with limit 2:
    // text[2] is A9, a continuation byte, so the result is "h…".
    while (cut > 0 && isContinuation(static_cast<unsigned char>(text[cut]))) {
        --cut;
    }
    return std::string(text.substr(0, cut)) + "…";
}

std::string_view withoutByteOrderMark(std::string_view text)
{
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    // Only one leading UTF-8 byte-order mark is dropped.
    return text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size()) : text;
}

std::string_view withoutCarriageReturn(std::string_view line)
{
    // Removes a single CR left at the end of a line when CRLF text is split on LF.
    return line.ends_with('\r') ? line.substr(0, line.size() - 1) : line;
}

} // namespace core::text
