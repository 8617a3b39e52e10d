/*
 * A multi-line text input on the TextInput core. Edits go through replaceText, which asks the
 * delegate, applies the change, drops any attributed text and reports textViewDidChange; no
 * control events are sent. The return key types a line break by that same path.
 */
#include "platform/ui/TextView.h"

#include "platform/core/Text.h"

namespace ui {

TextView::TextView() : TextInput(Font::system(12)) {}

TextView::TextView(Rect frame) : View(frame), TextInput(Font::system(12)) {}

bool TextView::replaceText(TextRange range, const std::string& replacement)
{
    if (!isFirstResponder()) {
        return false;
    }
    auto keepAlive = sharedSelf();
    // The delegate is locked once, so the question and the did-change notice go to the same
    // object.
    auto delegate = delegate_.lock();
    if (delegate && !delegate->textViewShouldChangeText(*this, range, replacement)) {
        return false;
    }
    applyReplacement(range, replacement);
    attributed_.reset();
    if (delegate) {
        delegate->textViewDidChange(*this);
    }
    return true;
}

void TextView::setAttributedText(std::optional<AttributedString> text)
{
    auto kept = std::move(text);
    // setText runs didSetText, which clears attributed_, so the attributed text is stored only
    // after it.
    setText(kept ? kept->string() : std::string());
    if (kept) {
        // Font and colour come from the first character, keeping the current ones when it has
        // none.
        setFont(kept->fontAt(0).value_or(font()));
        setTextColor(kept->colorAt(0).value_or(textColor()));
    }
    attributed_ = std::move(kept);
}

std::string TextView::stateWords() const
{
    std::string words = attributed_ ? attributed_->struckWords() : std::string();
    if (const auto editing = editingWords(isFirstResponder()); !editing.empty()) {
        words += (words.empty() ? "" : " ") + editing;
    }
    return words;
}

// Goes through replaceText, so an unfocused view or a refusing delegate leaves the text unchanged.
void TextView::pressReturn() { replaceText(selectedRange(), "\n"); }

bool TextView::becomeFirstResponder()
{
    if (isFirstResponder()) {
        return true;
    }
    // Unlike a text field, no enabled check is made here.
    if (auto delegate = delegate_.lock(); delegate && !delegate->textViewShouldBeginEditing(*this)) {
        return false;
    }
    return View::becomeFirstResponder();
}

void TextView::didBecomeFirstResponder()
{
    if (auto delegate = delegate_.lock()) {
        delegate->textViewDidBeginEditing(*this);
    }
}

void TextView::didResignFirstResponder()
{
    if (auto delegate = delegate_.lock()) {
        delegate->textViewDidEndEditing(*this);
    }
}

bool TextView::handleTap(Point)
{
    if (recognizeTap()) {
        return true;
    }
    becomeFirstResponder();
    return true;
}

} // namespace ui
