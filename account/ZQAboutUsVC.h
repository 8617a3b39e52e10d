#pragma once

#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"
#include "shell/ZQViewController.h"

#include <memory>
#include <string>

// "关于我们": the app's version and the text about the app, from its layout.
class ZQAboutUsVC : public ZQViewController {
public:
    ZQAboutUsVC();
    [[nodiscard]] std::string className() const override { return "ZQAboutUsVC"; }

    // The text's size on the screen in force: 20 points on the phones of
    // 750 x 1334 and 1242 x 2208 pixels, 14 on the others.
    [[nodiscard]] static double aboutFontSize();

    void viewDidLoad() override;

    [[nodiscard]] ui::TextView* aboutTextView() const { return aboutTextView_.lock().get(); }
    [[nodiscard]] ui::Label* versionNumberLabel() const { return versionNumberLabel_.lock().get(); }

private:
    static constexpr double kLineSpacing = 5;

    std::weak_ptr<ui::TextView> aboutTextView_;
    std::weak_ptr<ui::Label> versionNumberLabel_;
};
