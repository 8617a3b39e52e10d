#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace web {

// Writes the page process's wire format: numbers of 4 bytes, least
// significant first, and texts as their length and bytes.
class WireWriter {
public:
    WireWriter() = default;
    // A writer with room for `bytes` from the start.
    explicit WireWriter(std::size_t bytes) { out_.reserve(bytes); }

    void byte(std::uint8_t value) { out_ += static_cast<char>(value); }
    void number(std::uint32_t value);
    // A number that may be negative (an index of -1).
    void signedNumber(std::int32_t value) { number(static_cast<std::uint32_t>(value)); }
    void text(std::string_view text);

    [[nodiscard]] std::size_t size() const { return out_.size(); }
    [[nodiscard]] std::string take() { return std::move(out_); }

private:
    std::string out_;
};

} // namespace web
