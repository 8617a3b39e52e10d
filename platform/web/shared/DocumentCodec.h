#pragma once

#include "platform/web/shared/HtmlDocument.h"

#include <cstddef>

#include <optional>
#include <string>
#include <string_view>

namespace web {

// A parsed page as it crosses from the page process to the app: its title,
// blocks, controls, scripts and forms in the wire format of WireWriter.
// A document cut to what the app shows (fit()) reads back as the same
// document; what the app reads is bounded by counts before anything is
// built, so no document costs the app more than a few tens of megabytes.
class DocumentCodec {
public:
    // The most items of a document, all its lists together (blocks, their
    // spans, controls, scripts, forms, their fields), and the most controls
    // among them: more than a person reads or presses on a phone.
    static constexpr std::size_t kMaxItems = 200'000;
    static constexpr std::size_t kMaxControls = 100'000;
    // The most bytes of a document: as many as the page it is read from.
    static constexpr std::size_t kMaxBytes = HtmlDocument::kMaxBytes;
    // A run of text of a document past kMaxBytes keeps at most this much
    // of its beginning (fit()): more than a screen shows of it.
    static constexpr std::size_t kLongestRun = std::size_t{1} << 20;

    [[nodiscard]] static std::string encode(const HtmlDocument& document);
    // Nothing for bytes that are no document: more than kMaxBytes, cut short or running on, more
    // than kMaxItems items or kMaxControls controls (told from the counts,
    // before they are built), a title longer than PageTitle::kMaxUnits, a
    // kind out of range, a heading's level outside 1 to 6 (any other
    // block's is 0), a form's method neither 0 nor 1, or an index that
    // points outside its list (a control's form, a span's control).
    [[nodiscard]] static std::optional<HtmlDocument> decode(std::string_view bytes);
    // Cuts the document to what decode() takes, in kMaxBytes: its runs of
    // text longer than kLongestRun to their beginning, and the first part of
    // each of its lists, the same share of each, a run of text left out
    // with the control it shows, and a button whose form is left out
    // sending none. A page of any size so shows its beginning.
    static void fit(HtmlDocument& document);

private:
    // Keeps the first `share` of each list of the document (and no more than kMaxControls controls).
    static void cut(HtmlDocument& document, double share);
};

} // namespace web
