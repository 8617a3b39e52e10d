#pragma once

#include "shell/ZQViewController.h"

#include <string>

// The member's points "我的积分". For now its class, its title and the
// figures its openers hand it; its records come with the points screen.
class ZQMyPointsVC : public ZQViewController {
public:
    ZQMyPointsVC() { setTitle("我的积分"); }
    [[nodiscard]] std::string className() const override { return "ZQMyPointsVC"; }

    // The total points and this month's redeemable points the opener knows.
    [[nodiscard]] const std::string& pointsNum() const { return pointsNum_; }
    void setPointsNum(std::string points) { pointsNum_ = std::move(points); }
    [[nodiscard]] const std::string& userScore() const { return userScore_; }
    void setUserScore(std::string score) { userScore_ = std::move(score); }

private:
    std::string pointsNum_;
    std::string userScore_;
};
