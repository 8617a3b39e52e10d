#pragma once

#include "platform/ui/Control.h"

// The dots of a pager until the UI kit has its own: a tap on the right half
// moves one page on, on the left half one page back, and sends value-changed.
namespace shellkit {

class PageControl : public ui::Control {
public:
    explicit PageControl(ui::Rect frame) : ui::Control(frame) {}
    [[nodiscard]] std::string className() const override { return "PageControl"; }

    [[nodiscard]] int numberOfPages() const { return pages_; }
    void setNumberOfPages(int pages) { pages_ = pages; }
    [[nodiscard]] int currentPage() const { return current_; }
    void setCurrentPage(int page);

    bool handleTap(ui::Point point) override;
    [[nodiscard]] std::string displayText() const override;

private:
    int pages_ = 0;
    int current_ = 0;
};

} // namespace shellkit
