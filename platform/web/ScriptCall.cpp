/*
 * Turns app text into script source. scriptStringLiteral quotes one text as a single-quoted
 * literal, escaping each byte that could close it or end its line. scriptCallText joins such
 * literals, comma-separated, into a call of the named global; the name itself is written as given.
 */
#include "platform/web/ScriptCall.h"

namespace web {

std::string scriptStringLiteral(std::string_view text)
{
    // Indexed by each half of a control byte: 0x1B gives "\x1b".
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out = "'";
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Read unsigned so bytes from 0x80 up compare as 0x80–0xFF rather than as negatives, which
        // the 0xE2 and 0x7F tests need.
        const auto c = static_cast<unsigned char>(text[i]);
        switch (c) {
        case '\'': out += "\\'"; continue;
        case '"': out += "\\\""; continue;
        case '\\': out += "\\\\"; continue;
        case '\n': out += "\\n"; continue;
        case '\r': out += "\\r"; continue;
        case '\t': out += "\\t"; continue;
        default: break;
        }
        // U+2028 and U+2029 end a line inside a script too.
        if (c == 0xE2 && text.substr(i + 1, 1) == "\x80" && i + 2 < text.size() &&
            (text[i + 2] == '\xA8' || text[i + 2] == '\xA9')) {
            // The three UTF-8 bytes E2 80 A8 (or A9) become one six-character escape, and i skips
            // the two continuation bytes the loop would otherwise copy.
            out += text[i + 2] == '\xA8' ? "\\u2028" : "\\u2029";
            i += 2;
            continue;
        }
        if (c < 0x20 || c == 0x7F) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
            continue;
        }
        // Everything else is copied as it is, including the other bytes of multi-byte UTF-8.
        out += static_cast<char>(c);
    }
    out += '\'';
    return out;
}

std::string scriptCallText(std::string_view name, const std::vector<std::string>& args)
{
    std::string script(name);
    script += '(';
    for (std::size_t i = 0; i < args.size(); ++i) {
        // The separator goes only between arguments, so no arguments give "name()".
        if (i > 0) {
            script += ", ";
        }
        script += scriptStringLiteral(args[i]);
    }
    script += ')';
    return script;
}

} // namespace web
