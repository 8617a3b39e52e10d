/*
 * Declares the table cell for one invitation record. The labels are held weakly, and the accessors
 * return null once a label is gone, which showRecord checks before setting any text. kIdentifier
 * is the reuse identifier used when none is given.
 */
#pragma once

#include "api/endpoints/ZQShareListHttp.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutOwner.h"
#include "platform/ui/TableViewCell.h"

#include <memory>
#include <string>

// A row of the member's invitation records, from the layout
// "ZQShareRangCell": the friend invited and when.
class ZQShareRangCell : public ui::TableViewCell, public ui::LayoutOwner {
public:
    static constexpr const char* kIdentifier = "ZQShareRangCellIdentfier";

    explicit ZQShareRangCell(std::string reuseIdentifier = kIdentifier);
    [[nodiscard]] std::string className() const override { return "ZQShareRangCell"; }

    void showRecord(const RowsData& row);

    [[nodiscard]] ui::Label* userNameLB() const { return userNameLB_.lock().get(); }
    [[nodiscard]] ui::Label* timeLB() const { return timeLB_.lock().get(); }

private:
    std::weak_ptr<ui::Label> userNameLB_;
    std::weak_ptr<ui::Label> timeLB_;
};
