#pragma once

#include "account/ZQPointsExpenstVC.h"
#include "account/ZQPointsIncomVC.h"
#include "api/endpoints/ZQTotalScoreHttp.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/SegmentedControl.h"
#include "shell/ZQViewController.h"

#include <memory>
#include <string>

// "我的积分": the member's total points on a round button and this month's
// redeemable points, both from the service (the opener's figures show
// until then), the rules page, and below a two-segment switch the points
// income (segment 0) and expense (segment 1) lists. The two lists are made
// with the view and live as long as the screen; only their views move in
// and out of it.
class ZQMyPointsVC : public ZQViewController {
public:
    ZQMyPointsVC();
    [[nodiscard]] std::string className() const override { return "ZQMyPointsVC"; }

    // The total points and this month's redeemable points the opener knows.
    [[nodiscard]] const std::string& pointsNum() const { return pointsNum_; }
    void setPointsNum(std::string points) { pointsNum_ = std::move(points); }
    [[nodiscard]] const std::string& userScore() const { return userScore_; }
    void setUserScore(std::string score) { userScore_ = std::move(score); }

    void viewDidLoad() override;

    // The rules button: the rules page.
    void questionBtnAction();
    // The switch: income or expense.
    void segmentChangeAction();

    [[nodiscard]] ui::Button* pointsBtn() const { return pointsBtn_.lock().get(); }
    [[nodiscard]] ui::Label* userfulScoreLB() const { return userfulScoreLB_.lock().get(); }
    [[nodiscard]] ui::SegmentedControl* pointsSegCtrl() const { return pointsSegCtrl_.lock().get(); }
    [[nodiscard]] const std::shared_ptr<ZQPointsIncomVC>& pointsIncomVC() const { return pointsIncomVC_; }
    [[nodiscard]] const std::shared_ptr<ZQPointsExpenstVC>& pointsExpenstVC() const { return pointsExpenstVC_; }

private:
    void styleOutlets();
    void makeLists();
    // Puts the list's view below the switch in place of the other's.
    void show(ui::ViewController& list, ui::ViewController& other);
    void showRedeemable(const std::string& score);
    void requestTotal();

    std::string pointsNum_;
    std::string userScore_;
    std::weak_ptr<ui::Button> pointsBtn_;
    std::weak_ptr<ui::Button> questionBtn_;
    std::weak_ptr<ui::SegmentedControl> pointsSegCtrl_;
    std::weak_ptr<ui::View> pointsSegView_;
    std::weak_ptr<ui::Label> userfulScoreLB_;
    std::shared_ptr<ZQPointsIncomVC> pointsIncomVC_;
    std::shared_ptr<ZQPointsExpenstVC> pointsExpenstVC_;
    std::shared_ptr<ZQTotalScoreHttp> totalScoreHttp_;
};
