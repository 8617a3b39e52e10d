/*
 * Builds the login screen's view tree in code at full screen width and returns it with raw
 * pointers to the views the screen uses. Each named child is attached through add, which sets its
 * name as the accessibility identifier, so those names and the struct fields stay in step. The
 * pointers refer to views owned by the root `view`, so they stay valid only while that root is
 * held.
 */
#include "shell/ZQLoginLayout.h"

#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace {

// Ownership passes to the parent, so the raw pointer is taken before the move, while the shared
// pointer still holds the child.
template <typename T>
T* add(ui::View& parent, std::shared_ptr<T> child, const std::string& name)
{
    child->setAccessibilityIdentifier(name);
    T* raw = child.get();
    parent.addSubview(std::move(child));
    return raw;
}

std::shared_ptr<ui::TextField> field(ui::Rect frame, const std::string& placeholder)
{
    auto input = std::make_shared<ui::TextField>(frame);
    input->setPlaceholder(placeholder);
    input->setFont(ui::Font::system(15));
    return input;
}

std::shared_ptr<ui::Button> button(ui::Rect frame, const std::string& title, ui::Color color)
{
    auto made = std::make_shared<ui::Button>(ui::Button::Type::Custom, frame);
    made->setTitle(title, ui::ControlState::Normal);
    made->setTitleColor(color, ui::ControlState::Normal);
    return made;
}

} // namespace

ZQLoginLayout ZQLoginLayout::build()
{
    ZQLoginLayout layout;
    const double width = ui::Screen::main().bounds().width();
    layout.view = std::make_shared<ui::View>(ui::Screen::main().bounds());
    layout.view->setBackgroundColor(ui::Color::rgb(240, 241, 241));
    ui::View& root = *layout.view;

    // Frames follow the screen width: on a 375-point screen the phone row is 345 wide at x 15, the
    // code row is 235 wide and ends at x 250, and the code button starts at x 260 and is 100 wide,
    // leaving a 10-point gap between them.
    auto phoneFrame = std::make_shared<ui::View>(ui::Rect(15, 20, width - 30, 44));
    phoneFrame->setBackgroundColor(ui::Color::white());
    layout.phoneNumView = add(root, phoneFrame, "phoneNumView");
    layout.phoneNumTF = add(*layout.phoneNumView, field({10, 0, width - 50, 44}, "请输入手机号码"), "phoneNumTF");

    auto codeFrame = std::make_shared<ui::View>(ui::Rect(15, 76, width - 140, 44));
    codeFrame->setBackgroundColor(ui::Color::white());
    layout.checkNumView = add(root, codeFrame, "checkNumView");
    layout.checkNumTF = add(*layout.checkNumView, field({10, 0, width - 160, 44}, "请输入验证码"), "checkNumTF");
    layout.checkNumBtn =
        add(root, button({width - 115, 76, 100, 44}, "获取验证码", ui::Color::white()), "checkNumBtn");

    // The check-mark title is set only for the selected state, so the box is blank until it is
    // selected.
    layout.selectedBtn = add(root, button({15, 138, 16, 16}, "", ui::Color::black()), "selectedBtn");
    layout.selectedBtn->setTitle("✓", ui::ControlState::Selected);
    auto agreed = std::make_shared<ui::Label>(ui::Rect(38, 134, 110, 24));
    agreed->setText("我已阅读并同意");
    agreed->setFont(ui::Font::system(13));
    root.addSubview(agreed);
    layout.agreementBtn =
        add(root, button({146, 134, 130, 24}, "《驾伴用户协议》", ui::Color::rgb(235, 91, 38)), "agreementBtn");

    layout.loginBtn = add(root, button({15, 176, width - 30, 44}, "登录", ui::Color::white()), "loginBtn");
    layout.loginBtn->setBackgroundColor(ui::Color::rgb(235, 91, 38));
    return layout;
}
