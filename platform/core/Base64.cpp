/*
 * Converts bytes to standard Base64 text with '=' padding, and back. Encoding works in groups of
 * three bytes, each giving four characters; decoding feeds six bits per character into an
 * accumulator and emits a byte whenever eight are waiting.
 */
#include "platform/core/Base64.h"

namespace core {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Maps a character to its six-bit value, or -1 for anything outside the alphabet, which makes
// decoding fail.
int decodeChar(char c)
{
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

template <typename Bytes>
std::string encode(const Bytes& bytes)
{
    std::string out;
    // Every started group of three bytes yields four characters, so 4 bytes reserve 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned n = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8)
                           | static_cast<unsigned char>(bytes[i + 2]);
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += kAlphabet[(n >> 6) & 63];
        out += kAlphabet[n & 63];
    }
    // One or two bytes left over are zero-filled to a group, and the characters that carry only
    // filler become '=': 1 byte gives two characters and "==", 2 bytes give three and "=".
    const std::size_t rest = bytes.size() - i;
    if (rest == 1) {
        const unsigned n = static_cast<unsigned char>(bytes[i]) << 16;
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += "==";
    } else if (rest == 2) {
        const unsigned n = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8);
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += kAlphabet[(n >> 6) & 63];
        out += '=';
    }
    return out;
}

} // namespace

std::string base64Encode(const Data& data) { return encode(data); }
std::string base64Encode(std::string_view bytes) { return encode(bytes); }

std::optional<Data> base64Decode(std::string_view text)
{
    Data out;
    unsigned buffer = 0;
    int bits = 0;
    std::size_t padding = 0;
    // Line breaks and spaces are skipped, and '=' is only counted, so any real character after one
    // refuses the text. Four characters make 24 bits and so three bytes; fewer than eight leftover
    // bits are dropped.
    for (char c : text) {
        if (c == '\n' || c == '\r' || c == ' ') {
            continue;
        }
        if (c == '=') {
            ++padding;
            continue;
        }
        if (padding > 0) {
            return std::nullopt;
        }
        const int v = decodeChar(c);
        if (v < 0) {
            return std::nullopt;
        }
        buffer = (buffer << 6) | static_cast<unsigned>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<std::uint8_t>((buffer >> bits) & 0xFF));
        }
    }
    if (padding > 2) {
        return std::nullopt;
    }
    return out;
}

} // namespace core
