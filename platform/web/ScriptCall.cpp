#include "platform/web/ScriptCall.h"

#include "platform/core/Text.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace web {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool isIdentifierStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == '$'; }

bool isIdentifierPart(char c) { return isIdentifierStart(c) || std::isdigit(static_cast<unsigned char>(c)); }

int hexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads a script's literals and names from left to right; each read
// answers nothing (and may leave the position anywhere) when the text
// there is not what was asked for.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    void skipSpaces()
    {
        while (pos_ < text_.size() && isSpace(text_[pos_])) {
            ++pos_;
        }
    }
    [[nodiscard]] bool atEnd() const { return pos_ >= text_.size(); }
    bool take(char c)
    {
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }

    std::optional<std::string> identifier()
    {
        if (atEnd() || !isIdentifierStart(text_[pos_])) {
            return std::nullopt;
        }
        const auto start = pos_;
        while (pos_ < text_.size() && isIdentifierPart(text_[pos_])) {
            ++pos_;
        }
        return std::string(text_.substr(start, pos_ - start));
    }

    std::optional<core::Value> literal()
    {
        if (atEnd()) {
            return std::nullopt;
        }
        const char c = text_[pos_];
        if (c == '\'' || c == '"') {
            return quoted();
        }
        if (c == '-' || c == '.' || std::isdigit(static_cast<unsigned char>(c))) {
            return number();
        }
        const auto word = identifier();
        if (word == "true" || word == "false") {
            return core::Value(*word == "true");
        }
        if (word == "null") {
            return core::Value::null();
        }
        if (word == "undefined") {
            return core::Value();
        }
        return std::nullopt;
    }

private:
    std::optional<core::Value> quoted()
    {
        const char quote = text_[pos_++];
        std::string out;
        while (pos_ < text_.size()) {
            const char c = text_[pos_++];
            if (c == quote) {
                return core::Value(std::move(out));
            }
            if (c == '\n' || c == '\r') {
                return std::nullopt;
            }
            if (c != '\\') {
                out += c;
                continue;
            }
            if (!escape(out)) {
                return std::nullopt;
            }
        }
        return std::nullopt;
    }

    // After a backslash: appends what the escape stands for.
    bool escape(std::string& out)
    {
        if (atEnd()) {
            return false;
        }
        const char c = text_[pos_++];
        switch (c) {
        case 'n': out += '\n'; return true;
        case 'r': out += '\r'; return true;
        case 't': out += '\t'; return true;
        case 'b': out += '\b'; return true;
        case 'f': out += '\f'; return true;
        case 'v': out += '\v'; return true;
        case '0': out += '\0'; return true;
        case 'x': {
            const auto code = hex(2);
            if (!code) {
                return false;
            }
            core::text::appendUtf8(out, *code);
            return true;
        }
        case 'u': return unicodeEscape(out);
        default: out += c; return true;
        }
    }

    // "\uXXXX", a surrogate pair written as two of them joined.
    bool unicodeEscape(std::string& out)
    {
        auto code = hex(4);
        if (!code) {
            return false;
        }
        if (*code >= 0xD800 && *code <= 0xDBFF && text_.substr(pos_, 2) == "\\u") {
            pos_ += 2;
            const auto low = hex(4);
            if (!low || *low < 0xDC00 || *low > 0xDFFF) {
                return false;
            }
            code = 0x10000 + ((*code - 0xD800) << 10) + (*low - 0xDC00);
        }
        if (*code >= 0xD800 && *code <= 0xDFFF) {
            return false;
        }
        core::text::appendUtf8(out, *code);
        return true;
    }

    std::optional<char32_t> hex(int digits)
    {
        if (pos_ + digits > text_.size()) {
            return std::nullopt;
        }
        char32_t code = 0;
        for (int i = 0; i < digits; ++i) {
            const int digit = hexDigit(text_[pos_++]);
            if (digit < 0) {
                return std::nullopt;
            }
            code = code * 16 + static_cast<char32_t>(digit);
        }
        return code;
    }

    std::optional<core::Value> number()
    {
        const auto start = pos_;
        while (pos_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '.' ||
                                       text_[pos_] == '-' || text_[pos_] == '+')) {
            ++pos_;
        }
        const std::string_view word = text_.substr(start, pos_ - start);
        std::int64_t whole = 0;
        const auto* end = word.data() + word.size();
        if (auto [stop, error] = std::from_chars(word.data(), end, whole); error == std::errc() && stop == end) {
            return core::Value(whole);
        }
        double real = 0;
        const auto [stop, error] = std::from_chars(word.data(), end, real);
        if (error != std::errc() || stop != end || !std::isfinite(real)) {
            return std::nullopt;
        }
        return core::Value(real);
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

} // namespace

std::optional<ScriptCall> parseScriptCall(std::string_view script)
{
    Reader reader(script);
    reader.skipSpaces();
    auto name = reader.identifier();
    reader.skipSpaces();
    if (!name || !reader.take('(')) {
        return std::nullopt;
    }
    ScriptCall call{std::move(*name), {}};
    reader.skipSpaces();
    if (!reader.take(')')) {
        while (true) {
            reader.skipSpaces();
            auto argument = reader.literal();
            if (!argument) {
                return std::nullopt;
            }
            call.args.push_back(std::move(*argument));
            reader.skipSpaces();
            if (reader.take(')')) {
                break;
            }
            if (!reader.take(',')) {
                return std::nullopt;
            }
        }
    }
    reader.skipSpaces();
    (void)reader.take(';');
    reader.skipSpaces();
    if (!reader.atEnd()) {
        return std::nullopt;
    }
    return call;
}

std::optional<core::Value> parseScriptLiteral(std::string_view text)
{
    Reader reader(text);
    reader.skipSpaces();
    auto value = reader.literal();
    reader.skipSpaces();
    if (!value || !reader.atEnd()) {
        return std::nullopt;
    }
    return value;
}

std::string scriptStringLiteral(std::string_view text)
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out = "'";
    for (std::size_t i = 0; i < text.size(); ++i) {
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
        if (c == 0xE2 && text.substr(i + 1, 1) == "\x80" && i + 2 < text.size()
            && (text[i + 2] == '\xA8' || text[i + 2] == '\xA9')) {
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
        if (i > 0) {
            script += ", ";
        }
        script += scriptStringLiteral(args[i]);
    }
    script += ')';
    return script;
}

} // namespace web
