#pragma once

#include "platform/core/Value.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "quote/ZQCarRoadValues.h"
#include "shell/ZQViewController.h"

#include <memory>
#include <string>

// The result page of order writing, in two uses. After the order form has
// created an order it is the order-submitted page "审核结果", whose button
// opens the new order's detail and whose back returns to the quote
// detail. When the car-model list finds no model for the car it is the
// match-failure page "选择车型", whose button opens the car data form again
// with the values the member had entered. Both call customer service from
// the navigation bar.
class ZQWaiteUnderWringVC : public ZQViewController {
public:
    static constexpr int kMatchFailureTag = 1;

    ZQWaiteUnderWringVC();
    [[nodiscard]] std::string className() const override { return "ZQWaiteUnderWringVC"; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // The page's texts for its use.
    void showResultTexts();
    // The page's button.
    void examineOrderAction();
    // The left navigation button.
    void turnBack();
    // Whatever arrow the navigation controller gave the page goes back its way.
    void dismiss() override { turnBack(); }
    // The right navigation button: asks before calling customer service.
    void callNumberAction();

    // 1 for the match-failure page.
    int tag = 0;
    // The values the member had entered, handed back to the car data form.
    ZQCarRoadValues values;
    // After order creation: YES until the first back, the new order, and
    // the creation answer's activity line ("1" shows `ActivityText`).
    bool isWriteOrderVC = false;
    core::Value SafeOrderID;
    core::Value showActivity;
    core::Value ActivityText;

    [[nodiscard]] ui::ImageView* titleImageView() const { return titleImageView_.lock().get(); }
    [[nodiscard]] ui::Label* titleLB() const { return titleLB_.lock().get(); }
    [[nodiscard]] ui::Label* upLB() const { return upLB_.lock().get(); }
    [[nodiscard]] ui::Label* middleLB() const { return middleLB_.lock().get(); }
    [[nodiscard]] ui::Label* downLB() const { return downLB_.lock().get(); }
    [[nodiscard]] ui::Label* activityLabel() const { return activityLabel_.lock().get(); }
    [[nodiscard]] ui::Button* orderBtn() const { return orderBtn_.lock().get(); }

private:
    void addNavigationButtons();
    void addBackButton();
    [[nodiscard]] bool isMatchFailure() const { return tag == kMatchFailureTag; }

    std::weak_ptr<ui::ImageView> titleImageView_;
    std::weak_ptr<ui::Label> titleLB_;
    std::weak_ptr<ui::Label> upLB_;
    std::weak_ptr<ui::Label> middleLB_;
    std::weak_ptr<ui::Label> downLB_;
    std::weak_ptr<ui::Label> activityLabel_;
    std::weak_ptr<ui::Button> orderBtn_;
};
