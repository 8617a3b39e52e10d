/*
 * Lays out the fixed agreement text as one wrapping label, inset 15 points from the view's bounds
 * as they are at load time.
 */
#include "shell/ZQUserProtocolVC.h"

#include "platform/ui/Label.h"

void ZQUserProtocolVC::viewDidLoad()
{
    ZQViewController::viewDidLoad();
    setTitle("驾伴用户协议");
    auto text = std::make_shared<ui::Label>(view()->bounds().insetBy(15, 15));
    text->setNumberOfLines(0);
    text->setFont(ui::Font::system(14));
    text->setText("欢迎使用驾伴。使用本应用的服务前，请仔细阅读本协议。您登录即表示同意本协议的全部条款。");
    // Names the label so that it can be looked up by its identifier.
    text->setAccessibilityIdentifier("agreementText");
    view()->addSubview(std::move(text));
}
