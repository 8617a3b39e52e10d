#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

// The bytes a fuzz input stands for, so that a few kilobytes of input can
// make a message of megabytes with its lengths and counts right. The
// input's bytes stand for themselves, but for two marks:
//   FF FE <digits> : L <L bytes>  a counted list: the count, written in
//                                 decimal digits (so that the fuzzer's
//                                 changes of numbers in text grow it and
//                                 bring it to 0), as four bytes, then the
//                                 L bytes that many times;
//   FF FD ... FF FC               a sized run: the size of what stands
//                                 between the marks (expanded) as four
//                                 bytes, then it; a run left open ends
//                                 with the input.
// Both are how the page's wire writes a list, a text (a counted list of
// 1-byte items) or a frame. A list that would go past `most` bytes in all
// is written with as many of its items as fit, and their count.
class ByteRuns {
public:
    static constexpr char kMark = '\xFF';
    static constexpr char kCounted = '\xFE';
    static constexpr char kOpenSized = '\xFD';
    static constexpr char kCloseSized = '\xFC';
    // The largest count a list may say: past it, its digits say no more.
    static constexpr std::size_t kMostCount = 0xFFFFFFFF;

    [[nodiscard]] static std::string expand(std::string_view input, std::size_t most);

private:
    ByteRuns(std::string_view input, std::size_t most) : input_(input), most_(most) {}

    // Expands up to the end of the input, or of the sized run when `sized`.
    void expandRun(std::string& out, bool sized);
    void countedList(std::string& out);
    void append(std::string& out, std::string_view bytes);
    // A count or size as the wire writes it: four bytes, the least first.
    static void appendNumber(std::string& out, std::uint32_t number);
    // The same written over the four bytes of `out` from `at`.
    static void putNumber(std::string& out, std::size_t at, std::uint32_t number);

    std::string_view input_;
    std::size_t at_ = 0;
    std::size_t most_;
    std::size_t written_ = 0;
};

} // namespace fuzz
