#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace web {

// One message between the app and a page process: a kind, the request it
// belongs to and a few byte strings. On the wire a message is a frame: its
// length (4 bytes, least significant first), its kind (1 byte), its request
// (4 bytes), the count of its fields (4 bytes), then each field as its
// length (4 bytes) and its bytes.
//
// The app asks (Setup, Load, Evaluate, Call, Define, Ping) and the page process
// answers each with one Result or Document; while it works on a request the
// page may ask the app (NativeCall), which answers with Answer. Either side
// may ask again before it answers, so requests nest like calls. Each side
// numbers its own requests, and an answer carries the number of the request
// it answers; Ready carries 0.
struct PageMessage {
    enum class Kind : std::uint8_t {
        // The app asks.
        Setup = 1, // [set-up script, host function names...]
        Load,      // [address, page bytes] → Document
        Evaluate,  // [script, source address] → Result
        Call,      // [function name, arguments (values)...] → Result
        Define,    // [function name] → Result: installs a native function of the page
        Answer,    // [outcome, value or message]: the answer to a NativeCall
        // The page process answers or asks.
        Result,     // [outcome, value or message]
        Document,   // [document]
        NativeCall, // [space, function name, arguments (values)...]
        Ready,      // []: sent once, when the process has started and is bounded
        // The app asks.
        Ping, // [] → Result: whether the process answers, set up or not
    };

    // What a Result or an Answer carries first.
    static constexpr const char* kValue = "value";
    static constexpr const char* kException = "exception";
    // The spaces of a NativeCall: the page's document's own functions, or
    // the functions the app installed by name.
    static constexpr const char* kHostSpace = "host";
    static constexpr const char* kAppSpace = "app";

    static constexpr std::size_t kMaxFrameBytes = std::size_t{96} << 20;
    static constexpr std::size_t kMaxFields = 1u << 16;

    Kind kind = Kind::Result;
    std::vector<std::string> fields;
    // The request: a request's own number, or the one an answer answers.
    std::uint32_t request = 0;

    // The message as one frame; empty when it is larger than a frame may be.
    [[nodiscard]] std::string frame() const;
    // The field at `index`, or the empty text when there is none.
    [[nodiscard]] const std::string& field(std::size_t index) const;
    [[nodiscard]] static bool isKnownKind(std::uint8_t kind);

    friend bool operator==(const PageMessage&, const PageMessage&) = default;
};

} // namespace web
