#pragma once

#include "order/ZQOrderLookupVC.h"
#include "platform/ui/Label.h"

#include <memory>
#include <string>

// What the two mall-order screens "订单详情" share, the unpaid one and the
// paid one: each loads its own layout with the state label
// `orderStatusLB`, shows it framed on the light grey background, looks the
// order up once and carries the order screens' bar buttons.
class ZQMallOrderVC : public ZQOrderLookupVC {
public:
    explicit ZQMallOrderVC(std::string layoutName);

    void viewDidLoad() override;

    [[nodiscard]] ui::Label* orderStatusLB() const { return orderStatusLB_.lock().get(); }

    // A framed label's text: one blank before and one after.
    [[nodiscard]] static std::string framed(const std::string& text);
    // "¥" and the price per year.
    [[nodiscard]] static std::string yuanPerYear(const core::Value& price);

protected:
    // Draws the label's frame: a border 1 wide in its own text colour.
    static void drawFrame(ui::Label& label, double cornerRadius);

private:
    std::weak_ptr<ui::Label> orderStatusLB_;
};
