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
    auto delegate = delegate_.lock();
    if (delegate && !delegate->textViewShouldChangeText(*this, range, replacement)) {
        return false;
    }
    storeText(replaceRange(text(), range, replacement));
    if (delegate) {
        delegate->textViewDidChange(*this);
    }
    return true;
}

void TextView::pressReturn() { replaceText(endOf(text()), "\n"); }

bool TextView::becomeFirstResponder()
{
    if (isFirstResponder()) {
        return true;
    }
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
