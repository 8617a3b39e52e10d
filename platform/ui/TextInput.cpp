/*
 * Editing core shared by text fields and views. It keeps the UTF-8 text with its UTF-16 length, a
 * well-formedness flag and the selection in UTF-16 units. typeText, paste and deleteBackward turn
 * keys into ranges for the subclass's replaceText, which applies them through applyReplacement.
 * Edits at the end of well-formed text touch only the tail bytes.
 */
#include "platform/ui/TextInput.h"

#include "platform/core/Text.h"

#include <algorithm>

namespace ui {

void TextInput::setText(std::string text)
{
    text_ = std::move(text);
    units_ = core::text::utf16Length(text_);
    wellFormed_ = core::text::isValidUtf8(text_);
    // The caret goes to the end, the position editingWords reports as plain "editing".
    selection_ = {units_, 0};
    didSetText();
}

void TextInput::setSelectedRange(TextRange range)
{
    const std::size_t start = characterBoundary(text_, range.location);
    // An end that snaps before the start collapses the range to a caret at the start.
    const std::size_t end = std::max(start, characterBoundary(text_, range.location + range.length));
    selection_ = {start, end - start};
}

namespace {

// Where the character that ends at `end` of a well-formed text starts.
std::size_t characterStart(const std::string& text, std::size_t end)
{
    // Requires end > 0; steps back over continuation bytes, stopping at byte 0.
    std::size_t lead = end - 1;
    while (lead > 0 && (static_cast<unsigned char>(text[lead]) & 0xC0) == 0x80) {
        --lead; // a continuation byte
    }
    return lead;
}

} // namespace

std::size_t TextInput::lastCharacterUnits() const
{
    if (!wellFormed_ || text_.empty()) {
        return 0;
    }
    // A 4-byte UTF-8 character is a surrogate pair, two UTF-16 units; any shorter one is one unit.
    return text_.size() - characterStart(text_, text_.size()) == 4 ? 2 : 1;
}

std::optional<std::size_t> TextInput::bytesOfLast(std::size_t units) const
{
    if (!wellFormed_) {
        return std::nullopt;
    }
    std::size_t start = text_.size();
    while (units > 0 && start > 0) {
        const std::size_t lead = characterStart(text_, start);
        const std::size_t width = start - lead == 4 ? 2 : 1;
        // The cut would fall inside a surrogate pair, so the end-only path is refused.
        if (width > units) {
            return std::nullopt;
        }
        units -= width;
        start = lead;
    }
    if (units > 0) {
        return std::nullopt;
    }
    return text_.size() - start;
}

void TextInput::applyReplacement(TextRange range, const std::string& replacement)
{
    const std::size_t start = std::min(range.location, units_);
    const std::size_t end = std::min(start + range.length, units_);
    const std::size_t added = core::text::utf16Length(replacement);
    const bool wellFormed = core::text::isValidUtf8(replacement);
    // The fast path needs the range to reach the end and both texts well-formed; the flag then
    // stays true, as well-formed bytes are appended at a character start. Example: "ab😀" with
    // range {2,2}: bytesOfLast(2) gives 4 bytes, which are dropped.
    const auto cut = end == units_ && wellFormed ? bytesOfLast(end - start) : std::nullopt;
    if (cut) {
        text_.resize(text_.size() - *cut);
        text_ += replacement;
        units_ = start + added;
    } else {
        // replaceRange gets the unclamped range and cuts it to the text itself.
        text_ = replaceRange(text_, range, replacement);
        units_ = core::text::utf16Length(text_);
        wellFormed_ = core::text::isValidUtf8(text_);
    }
    selection_ = {start + added, 0};
}

std::string TextInput::editingWords(bool editing) const
{
    if (!editing) {
        return {};
    }
    if (selection_.length > 0) {
        return "editing selected " + std::to_string(selection_.location) + "+" + std::to_string(selection_.length);
    }
    return selection_ == TextRange{units_, 0} ? "editing" : "editing caret " + std::to_string(selection_.location);
}

bool TextInput::typeText(const std::string& text)
{
    bool changed = false;
    for (std::string_view rest = text; !rest.empty();) {
        const std::string key = firstKey(rest);
        rest.remove_prefix(key.size());
        // replaceText is called before ||, so a refused key does not stop the later keys.
        changed = replaceText(selection_, key) || changed;
    }
    return changed;
}

bool TextInput::paste(const std::string& text) { return replaceText(selection_, text); }

bool TextInput::deleteBackward()
{
    TextRange range = selection_;
    if (range.length == 0) {
        // At the end of a well-formed text its last character is read from the end.
        const std::size_t width = selection_.location == units_ ? lastCharacterUnits() : 0;
        range = width > 0 ? TextRange{units_ - width, width} : characterBefore(text_, selection_.location);
    }
    // An empty range (caret at the start) deletes nothing and returns false without asking the
    // delegate.
    return range.length > 0 && replaceText(range, "");
}

} // namespace ui
