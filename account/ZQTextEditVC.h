#pragma once

#include "platform/ui/AlertView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextFieldDelegate.h"
#include "shell/ZQViewController.h"

#include <functional>
#include <memory>
#include <string>

// One text to enter or change (a nickname, a name, a card number): the
// title names the value, is the field's placeholder and chooses the check
// the text must pass; "保存" hands a text that passes to the back block
// and closes the screen. Leaving by the back button asks first.
class ZQTextEditVC : public ZQViewController, public ui::TextFieldDelegate {
public:
    using BackBlock = std::function<void(const std::string& text)>;

    // Keyboards by titleType.
    static constexpr int kNumbersAndPunctuation = 1;
    static constexpr int kNamePhonePad = 2;
    static constexpr int kSecretNumberPad = 3;
    static constexpr int kNumberPad = 4;

    ZQTextEditVC();
    [[nodiscard]] std::string className() const override { return "ZQTextEditVC"; }

    [[nodiscard]] const std::string& titleStr() const { return titleStr_; }
    void setTitleStr(std::string title) { titleStr_ = std::move(title); }
    [[nodiscard]] int titleType() const { return titleType_; }
    void setTitleType(int type) { titleType_ = type; }
    // A first text, used only for the title "输入新地址".
    [[nodiscard]] const std::string& holderStr() const { return holderStr_; }
    void setHolderStr(std::string holder) { holderStr_ = std::move(holder); }
    void setBackBlock(BackBlock block) { backBlock_ = std::move(block); }

    // Whether the text passes the check that the title chooses.
    [[nodiscard]] static bool acceptsText(const std::string& title, const std::string& text);

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    // The back button: asks "您还未保存！" before leaving.
    void dismiss() override;
    void saveAction();

    [[nodiscard]] bool textFieldShouldReturn(ui::TextField& field) override;

    [[nodiscard]] ui::TextField* textField() const { return textField_.lock().get(); }

private:
    void addBarButtons();
    void chooseKeyboard(ui::TextField& field) const;
    void leaveAnswered(ui::AlertView& alert, int index);
    void close();

    std::string titleStr_;
    int titleType_ = 0;
    std::string holderStr_;
    BackBlock backBlock_;
    std::weak_ptr<ui::TextField> textField_;
};
