#pragma once

#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <memory>
#include <string>

namespace ui {

// A section's header or footer view that the table reuses by identifier,
// as it reuses cells. Custom ones add their views to the content view.
class TableViewHeaderFooterView : public View {
public:
    explicit TableViewHeaderFooterView(std::string reuseIdentifier = {});
    [[nodiscard]] std::string className() const override { return "TableViewHeaderFooterView"; }

    [[nodiscard]] const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    [[nodiscard]] View& contentView() const { return *content_; }
    // Made on first use.
    [[nodiscard]] Label& textLabel();

    virtual void prepareForReuse() {}

private:
    // A view its table's registered maker made goes back to that pool.
    friend class TableView;

    std::string reuseIdentifier_;
    std::shared_ptr<View> content_;
    std::shared_ptr<Label> text_;
};

using TableViewHeaderFooterViewPtr = std::shared_ptr<TableViewHeaderFooterView>;

} // namespace ui
