#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace web {

// Reads what WireWriter wrote from bytes that may be anything: a read past
// the end, or a length longer than what is left, fails the reader, which
// then gives zeros and empty texts; ok() tells whether every read held.
class WireReader {
public:
    explicit WireReader(std::string_view bytes) : bytes_(bytes) {}

    std::uint8_t byte();
    std::uint32_t number();
    std::int32_t signedNumber() { return static_cast<std::int32_t>(number()); }
    std::string text();
    // A text of at most `most` bytes: fails, keeping nothing, when it is longer.
    std::string text(std::size_t most);
    // A count of items each at least `leastItemBytes` long: fails when what
    // is left cannot hold that many.
    std::size_t count(std::size_t leastItemBytes);

    // What was read does not hold: the reader fails as a short read fails it.
    void fail() { ok_ = false; }

    [[nodiscard]] bool ok() const { return ok_; }
    [[nodiscard]] bool atEnd() const { return at_ == bytes_.size(); }
    [[nodiscard]] std::size_t left() const { return bytes_.size() - at_; }

private:
    bool need(std::size_t bytes);

    std::string_view bytes_;
    std::size_t at_ = 0;
    bool ok_ = true;
};

} // namespace web
