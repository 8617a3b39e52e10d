#pragma once

#include "platform/core/Value.h"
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
// no value, a list or a text longer than the parser can make of a page of
// HtmlDocument::kMaxBytes, reads as nothing: the app then ends the process
// as broken. A Ready carries request 0 and no field.

// The most a page process may send of each kind.
struct PageReplyBounds {
    // A document: four times the page. What the parser makes of a page of
    // kMaxBytes fits, but for a page made to grow as it is decoded (a byte
    // that is no character becomes a character of three bytes, kept twice
    // inside a link: its text and its run of text), which the page process
    // sends as the blank page.
    static constexpr std::size_t kMaxDocumentBytes = 4 * HtmlDocument::kMaxBytes;
    // A result: a value as long as a page.
    static constexpr std::size_t kMaxResultBytes = HtmlDocument::kMaxBytes + 64;
    // An exception's text; the page process cuts a longer one.
    static constexpr std::size_t kMaxExceptionBytes = 4096;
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

// How a request ended: [kValue, value] or [kException, text].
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
