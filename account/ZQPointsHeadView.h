#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewHeaderFooterView.h"

#include <memory>

// The section header of one points or income record: its name, time,
// points and total, a right arrow or a down arrow, a one-character badge,
// and a button under the whole header without an action of its own. The
// header keeps no record state: the caller sets every view it relies on.
// Each layout pass places the views after the name, which wraps: a name of
// two lines moves the time and the total down below its second line.
class ZQPointsHeadView : public ui::TableViewHeaderFooterView {
public:
    static constexpr const char* kIdentifier = "header";

    ZQPointsHeadView();
    [[nodiscard]] std::string className() const override { return "ZQPointsHeadView"; }

    // A header the table reuses under "header", else a new one; clear background.
    [[nodiscard]] static std::shared_ptr<ZQPointsHeadView> headerView(ui::TableView& table);

    void layoutSubviews() override;

    // The record's source on the badge: "我" on green for the person's own
    // record, which the screen makes unfold; "友" on blue for a friend's,
    // which does not unfold (no arrow, no taps) and shows no total for the
    // source that has none. True for the person's own record.
    bool showSource(int source);

    [[nodiscard]] ui::Label& nameLabel() const { return *nameLabel_; }
    [[nodiscard]] ui::Label& timeLabel() const { return *timeLabel_; }
    [[nodiscard]] ui::Label& pointsLabel() const { return *pointsLabel_; }
    [[nodiscard]] ui::Label& countsLabel() const { return *countsLabel_; }
    [[nodiscard]] ui::Button& arrowBtn() const { return *arrowBtn_; }
    [[nodiscard]] ui::ImageView& downArrowImage() const { return *downArrowImage_; }
    [[nodiscard]] ui::Button& indicatorBtn() const { return *indicatorBtn_; }
    [[nodiscard]] ui::Button& clickBtn() const { return *clickBtn_; }
    // The separators above and below the record.
    [[nodiscard]] ui::Label& lineLabel1() const { return *lineLabel1_; }
    [[nodiscard]] ui::Label& lineLabel2() const { return *lineLabel2_; }

private:
    std::shared_ptr<ui::Label> nameLabel_;
    std::shared_ptr<ui::Label> timeLabel_;
    std::shared_ptr<ui::Label> pointsLabel_;
    std::shared_ptr<ui::Label> countsLabel_;
    std::shared_ptr<ui::Button> arrowBtn_;
    std::shared_ptr<ui::ImageView> downArrowImage_;
    std::shared_ptr<ui::Button> indicatorBtn_;
    std::shared_ptr<ui::Button> clickBtn_;
    std::shared_ptr<ui::Label> lineLabel1_;
    std::shared_ptr<ui::Label> lineLabel2_;
};
