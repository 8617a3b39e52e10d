#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"

// The views of the login screen and its outlets. Built in code here, in the
// one place a layout file "ZQLoginVC" will take over.
struct ZQLoginLayout {
    ui::ViewPtr view;
    ui::View* phoneNumView = nullptr;
    ui::View* checkNumView = nullptr;
    ui::TextField* phoneNumTF = nullptr;
    ui::TextField* checkNumTF = nullptr;
    ui::Button* selectedBtn = nullptr;
    ui::Button* loginBtn = nullptr;
    ui::Button* checkNumBtn = nullptr;
    ui::Button* agreementBtn = nullptr;

    [[nodiscard]] static ZQLoginLayout build();
};
