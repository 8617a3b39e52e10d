#pragma once

#include "platform/ui/Control.h"

namespace ui {

// The row of dots under a carousel. A tap on the right half moves one page
// on, on the left half one page back, and sends ValueChanged when the page
// changed; setting the page from code sends nothing.
class PageControl : public Control {
public:
    using Control::Control;
    [[nodiscard]] std::string className() const override { return "PageControl"; }

    [[nodiscard]] int numberOfPages() const { return pages_; }
    // Keeps the current page within the new count.
    void setNumberOfPages(int pages);
    [[nodiscard]] int currentPage() const { return current_; }
    void setCurrentPage(int page);
    [[nodiscard]] bool hidesForSinglePage() const { return hidesForSinglePage_; }
    void setHidesForSinglePage(bool hides) { hidesForSinglePage_ = hides; }
    [[nodiscard]] Color pageIndicatorTintColor() const { return dotColor_; }
    void setPageIndicatorTintColor(Color color) { dotColor_ = color; }
    [[nodiscard]] Color currentPageIndicatorTintColor() const { return currentDotColor_; }
    void setCurrentPageIndicatorTintColor(Color color) { currentDotColor_ = color; }

    // Hidden also when it hides itself for a single page.
    [[nodiscard]] bool takesTouches() const override;
    bool handleTap(Point point) override;
    // "○●○": one dot per page, the current one filled.
    [[nodiscard]] std::string displayText() const override;

private:
    [[nodiscard]] bool hiddenForSinglePage() const { return hidesForSinglePage_ && pages_ <= 1; }

    int pages_ = 0;
    int current_ = 0;
    bool hidesForSinglePage_ = false;
    Color dotColor_ = Color::white();
    Color currentDotColor_ = Color::white();
};

} // namespace ui
