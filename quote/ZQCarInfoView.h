#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutOwner.h"

#include <memory>
#include <string>

namespace ui {
class ViewController;
}

// The car header: the brand's logo, the brand and the model, an arrow and
// a switch button over the whole header. The app offers it; no screen
// shows it yet.
class ZQCarInfoView : public ui::Control, public ui::LayoutOwner {
public:
    ZQCarInfoView();
    [[nodiscard]] std::string className() const override { return "ZQCarInfoView"; }

    // A header made from its layout "ZQCarInfoView".
    [[nodiscard]] static std::shared_ptr<ZQCarInfoView> instanceView();

    // Drawn the first time, the switch button takes its action and the header becomes clickable.
    void drawRect(ui::DrawContext& context, ui::Rect rect) override;
    // The switch button's action: nothing yet.
    void onInfoViewClick() {}
    // The screen holding the header: the first screen up the superview chain, or null.
    [[nodiscard]] ui::ViewController* viewController() const;

    [[nodiscard]] bool canClick() const { return canClick_; }
    void setCanClick(bool can) { canClick_ = can; }
    // The model is not kept: it reads empty.
    [[nodiscard]] const std::string& carModel() const { return carModel_; }
    void setCarModel(const std::string&) {}

    [[nodiscard]] ui::Button* brandLogoBtn() const { return brandLogoBtn_.lock().get(); }
    [[nodiscard]] ui::Label* carBrandLabel() const { return carBrandLabel_.lock().get(); }
    [[nodiscard]] ui::Label* carModelLabel() const { return carModelLabel_.lock().get(); }
    [[nodiscard]] ui::ImageView* arrowImage() const { return arrowImage_.lock().get(); }
    [[nodiscard]] ui::Button* switchCarBtn() const { return switchCarBtn_.lock().get(); }

private:
    std::weak_ptr<ui::Button> brandLogoBtn_;
    std::weak_ptr<ui::Label> carBrandLabel_;
    std::weak_ptr<ui::Label> carModelLabel_;
    std::weak_ptr<ui::ImageView> arrowImage_;
    std::weak_ptr<ui::Button> switchCarBtn_;
    bool canClick_ = false;
    std::string carModel_;
};
