#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextEditing.h"
#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/TextInput.h"

#include <cstddef>
#include <memory>
#include <string>

namespace ui {

// The notification a text field posts after each change made by the person
// (object: none; the field is the one that is first responder).
inline constexpr const char* kTextFieldTextDidChangeNotification = "UITextFieldTextDidChangeNotification";

// A one-line text input. Setting the text from code sends no event; what
// the person types or pastes asks the delegate, replaces the range, then
// sends editing-changed.
class TextField : public Control, public TextInput {
public:
    TextField();
    explicit TextField(Rect frame);
    [[nodiscard]] std::string className() const override { return "TextField"; }

    [[nodiscard]] const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(std::string placeholder) { placeholder_ = std::move(placeholder); }
    void setDelegate(std::weak_ptr<TextFieldDelegate> delegate) { delegate_ = std::move(delegate); }
    [[nodiscard]] std::shared_ptr<TextFieldDelegate> delegate() const { return delegate_.lock(); }
    [[nodiscard]] bool isEditing() const { return isFirstResponder(); }
    // The most the person can put in, counted as the phone counts a text's
    // length (UTF-16 units); 0, the default, is no limit. A longer text is
    // cut at its end, never inside a character, before editing-changed is
    // sent. Text set from code is not cut.
    [[nodiscard]] std::size_t maxLength() const { return maxLength_; }
    void setMaxLength(std::size_t units) { maxLength_ = units; }

    // The return key: asks the delegate, then sends did-end-on-exit.
    void pressReturn() override;

    [[nodiscard]] bool canBecomeFirstResponder() const override { return true; }
    [[nodiscard]] const TextInputTraits* inputTraits() const override { return &traits(); }
    bool becomeFirstResponder() override;
    bool handleTap(Point point) override;
    [[nodiscard]] std::string displayText() const override;
    [[nodiscard]] std::string stateWords() const override;

protected:
    void didBecomeFirstResponder() override;
    void didResignFirstResponder() override;

    bool replaceText(TextRange range, const std::string& replacement) override;

private:
    std::string placeholder_;
    std::weak_ptr<TextFieldDelegate> delegate_;
    std::size_t maxLength_ = 0;
};

} // namespace ui
