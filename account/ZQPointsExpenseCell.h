#pragma once

#include "platform/ui/Label.h"
#include "platform/ui/LayoutOwner.h"
#include "platform/ui/TableViewCell.h"

#include <memory>
#include <string>

// One spent-points record, from the layout "ZQPointsExpenseCell": the
// masked title and the points above, the layout's own text and the date
// below.
class ZQPointsExpenseCell : public ui::TableViewCell, public ui::LayoutOwner {
public:
    explicit ZQPointsExpenseCell(std::string reuseIdentifier);
    [[nodiscard]] std::string className() const override { return "ZQPointsExpenseCell"; }

    [[nodiscard]] ui::Label* upLeftLB() const { return upLeftLB_.lock().get(); }
    [[nodiscard]] ui::Label* upRightLB() const { return upRightLB_.lock().get(); }
    [[nodiscard]] ui::Label* downLeftLB() const { return downLeftLB_.lock().get(); }
    [[nodiscard]] ui::Label* downRightLB() const { return downRightLB_.lock().get(); }

private:
    std::weak_ptr<ui::Label> upLeftLB_;
    std::weak_ptr<ui::Label> upRightLB_;
    std::weak_ptr<ui::Label> downLeftLB_;
    std::weak_ptr<ui::Label> downRightLB_;
};
