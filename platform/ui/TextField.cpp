/*
 * A one-line text field on the shared TextInput core. Keyboard edits go through replaceText, which
 * asks the delegate, applies the change, enforces maxLength, then sends editing-changed and posts
 * the change notification. Focus changes send editing-began or editing-ended before the delegate
 * hears of them.
 */
#include "platform/ui/TextField.h"

#include "platform/core/NotificationCenter.h"
#include "platform/core/Text.h"

namespace ui {

TextField::TextField() : TextInput(Font::system(17)) {}

TextField::TextField(Rect frame) : Control(frame), TextInput(Font::system(17)) {}

bool TextField::replaceText(TextRange range, const std::string& replacement)
{
    // Only the focused field takes keyboard input; an unfocused one reports no change.
    if (!isFirstResponder()) {
        return false;
    }
    // keepAlive is held to the end of the call, across the delegate and action calls below.
    auto keepAlive = sharedSelf();
    if (auto delegate = delegate_.lock(); delegate && !delegate->textFieldShouldChangeCharacters(*this, range, replacement)) {
        return false;
    }
    applyReplacement(range, replacement);
    // Example with maxLength 3: pasting "cde" into "ab" gives "abcde", 5 units, cut to "abc";
    // setText moves the caret to the end, so the saved caret (5) is put back and snapped to 3.
    if (maxLength_ > 0 && textUnits() > maxLength_) {
        const TextRange caret = selectedRange();
        setText(core::text::utf16Prefix(text(), maxLength_));
        setSelectedRange(caret);
    }
    sendActionsForControlEvents(EditingChanged);
    core::NotificationCenter::defaultCenter().post(kTextFieldTextDidChangeNotification);
    return true;
}

void TextField::pressReturn()
{
    if (!isFirstResponder()) {
        return;
    }
    auto keepAlive = sharedSelf();
    if (auto delegate = delegate_.lock(); delegate && !delegate->textFieldShouldReturn(*this)) {
        return;
    }
    // With no did-end-on-exit action registered, the return key sends nothing and editing goes on.
    if (actionCount(EditingDidEndOnExit) == 0) {
        return;
    }
    sendActionsForControlEvents(EditingDidEndOnExit);
    resignFirstResponder();
}

bool TextField::becomeFirstResponder()
{
    // Already editing: the delegate is not asked again.
    if (isFirstResponder()) {
        return true;
    }
    if (!isEnabled()) {
        return false;
    }
    if (auto delegate = delegate_.lock(); delegate && !delegate->textFieldShouldBeginEditing(*this)) {
        return false;
    }
    return Control::becomeFirstResponder();
}

void TextField::didBecomeFirstResponder()
{
    sendActionsForControlEvents(EditingDidBegin);
    if (auto delegate = delegate_.lock()) {
        delegate->textFieldDidBeginEditing(*this);
    }
}

void TextField::didResignFirstResponder()
{
    sendActionsForControlEvents(EditingDidEnd);
    if (auto delegate = delegate_.lock()) {
        delegate->textFieldDidEndEditing(*this);
    }
}

bool TextField::handleTap(Point)
{
    // A tap taken by recognizeTap sends no touch events and gives no focus.
    if (recognizeTap()) {
        return true;
    }
    auto keepAlive = sharedSelf();
    sendActionsForControlEvents(TouchDown);
    becomeFirstResponder();
    sendActionsForControlEvents(TouchUpInside);
    return true;
}

std::string TextField::displayText() const
{
    if (traits().secureTextEntry) {
        // One asterisk per UTF-16 unit, so a character outside the basic plane shows as two.
        return std::string(core::text::utf16Length(text()), '*');
    }
    return text();
}

std::string TextField::stateWords() const
{
    std::string words = Control::stateWords();
    if (text().empty() && !placeholder_.empty()) {
        words += (words.empty() ? "" : " ") + std::string("placeholder \"") + placeholder_ + "\"";
    }
    if (const auto editing = editingWords(isFirstResponder()); !editing.empty()) {
        words += (words.empty() ? "" : " ") + editing;
    }
    return words;
}

} // namespace ui
