#pragma once

#include "platform/core/Value.h"
#include "platform/web/shared/DocumentCodec.h"
#include "platform/web/shared/HtmlDocument.h"
#include "platform/web/shared/PageMessage.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace web {

// What a page process may send the app, one type a kind with the exact
// fields of its message: the page process makes each into its message
// (message()), and the app reads it back (read()) taking nothing on trust.
// A message of another kind, with one field more or less, a value that is
// no value, or a document past its caps (DocumentCodec) reads as nothing: the app then ends the process
// as broken. A Ready carries request 0 and no field.

// The most a page process may send of each kind.
struct PageReplyBounds {
    // A document: one DocumentCodec takes, as the page process cuts each
    // (DocumentCodec::fit), and its message's own bytes.
    static constexpr std::size_t kMaxDocumentBytes = DocumentCodec::kMaxBytes + 64;
    // A result's value: a text, a number, a boolean or nothing, what the
    // app uses of the page's answers, and its text at most 64 KB; the page
    // process sends any other as nothing.
    static constexpr std::size_t kMaxResultValueBytes = std::size_t{64} << 10;
    // An exception's text; the page process cuts a longer one.
    static constexpr std::size_t kMaxExceptionBytes = 4096;
    // A result's frame: its value or its exception, and the message's own bytes.
    static constexpr std::size_t kMaxResultBytes = kMaxResultValueBytes + 64;
    // A call of the app's functions: its arguments (texts, null or unset)
    // and its whole frame.
    static constexpr std::size_t kMaxCallArguments = 64;
    static constexpr std::size_t kMaxCallBytes = std::size_t{1} << 20;
    // A function's name, and a call's space.
    static constexpr std::size_t kMaxNameBytes = 256;

    // The longest frame of `kind` a page process may send; 0 for a kind it
    // never sends (PageMessageReader::FrameBound).
    [[nodiscard]] static std::size_t largestFrame(PageMessage::Kind kind);
};

// The process has started: [].
struct ReadyReply {
    [[nodiscard]] PageMessage message() const { return {PageMessage::Kind::Ready, {}, 0}; }
    [[nodiscard]] static std::optional<ReadyReply> read(const PageMessage& message);
};

// How a request ended: [kValue, value] or [kException, text]. A list or a
// dictionary is read as nothing (unset) without being read.
struct ResultReply {
    std::uint32_t request = 0;
    core::Value value;
    std::optional<std::string> exception;

    [[nodiscard]] PageMessage message() const;
    [[nodiscard]] static std::optional<ResultReply> read(const PageMessage& message);
};

// The page parsed, the answer to a Load: [document].
struct DocumentReply {
    std::uint32_t request = 0;
    HtmlDocument document;

    [[nodiscard]] PageMessage message() const;
    [[nodiscard]] static std::optional<DocumentReply> read(const PageMessage& message);
};

// The page calls a function: [space, name, arguments...], each argument a
// text, null or unset; `request` is the page's own number for the call.
struct CallReply {
    std::uint32_t request = 0;
    std::string space;
    std::string name;
    std::vector<core::Value> args;

    [[nodiscard]] PageMessage message() const;
    [[nodiscard]] static std::optional<CallReply> read(const PageMessage& message);
};

} // namespace web
