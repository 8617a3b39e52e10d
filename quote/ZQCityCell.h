#pragma once

#include "platform/ui/ImageView.h"
#include "platform/ui/LayoutOwner.h"
#include "platform/ui/TableViewCell.h"

#include <memory>

// A row of the city-station choice: the city's name in the cell's own
// label and a tick. Selected, the tick shows and the name turns orange.
class ZQCityCell : public ui::TableViewCell, public ui::LayoutOwner {
public:
    static constexpr const char* kIdentifier = "Cell";

    ZQCityCell();
    [[nodiscard]] std::string className() const override { return "ZQCityCell"; }

    void setSelected(bool selected, bool animated) override;

    [[nodiscard]] ui::ImageView* flagIV() const { return flagIV_.lock().get(); }

private:
    std::weak_ptr<ui::ImageView> flagIV_;
};
