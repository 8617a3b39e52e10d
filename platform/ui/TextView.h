#pragma once

#include "platform/ui/AttributedString.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextEditing.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/TextViewDelegate.h"
#include "platform/ui/View.h"

#include <memory>
#include <optional>
#include <string>

namespace ui {

// A text input of several lines. The return key types a line break (which
// the delegate may refuse, as screens do to close the keyboard).
class TextView : public View, public TextInput {
public:
    TextView();
    explicit TextView(Rect frame);
    [[nodiscard]] std::string className() const override { return "TextView"; }

    [[nodiscard]] bool isEditable() const { return editable_; }
    void setEditable(bool editable) { editable_ = editable; }
    void setDelegate(std::weak_ptr<TextViewDelegate> delegate) { delegate_ = std::move(delegate); }
    // As on labels: the text becomes its string, the font and colour those
    // of its first character. Setting the text, or the person editing it,
    // leaves the plain text with that font and colour.
    [[nodiscard]] const std::optional<AttributedString>& attributedText() const { return attributed_; }
    void setAttributedText(std::optional<AttributedString> text);

    void pressReturn() override;

    [[nodiscard]] bool canBecomeFirstResponder() const override { return editable_; }
    [[nodiscard]] const TextInputTraits* inputTraits() const override { return &traits(); }
    bool becomeFirstResponder() override;
    bool handleTap(Point point) override;
    [[nodiscard]] bool handlesTaps() const override { return true; }
    [[nodiscard]] std::string displayText() const override { return text(); }
    [[nodiscard]] std::string stateWords() const override;

protected:
    void didBecomeFirstResponder() override;
    void didResignFirstResponder() override;

    bool replaceText(TextRange range, const std::string& replacement) override;
    void didSetText() override { attributed_.reset(); }

private:
    std::optional<AttributedString> attributed_;
    bool editable_ = true;
    std::weak_ptr<TextViewDelegate> delegate_;
};

} // namespace ui
