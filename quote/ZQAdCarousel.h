#pragma once

#include "platform/core/Timer.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ScrollViewDelegate.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The advertisement carousel over a paging scroll view of the screen: one
// picture per page, a row of page dots, a step to the next page every 3
// seconds (back to the first after the last) while there are two pages or
// more, and a tap that hands the page shown to the screen. The screen owns
// the carousel; the timer holds it weakly and ends with it.
class ZQAdCarousel : public std::enable_shared_from_this<ZQAdCarousel>, public ui::ScrollViewDelegate {
public:
    static constexpr core::Millis kStepInterval = 3000;
    static constexpr double kPageControlHeight = 10;

    [[nodiscard]] static std::shared_ptr<ZQAdCarousel> create(const std::shared_ptr<ui::ScrollView>& scrollView);
    explicit ZQAdCarousel(const std::shared_ptr<ui::ScrollView>& scrollView);
    ~ZQAdCarousel() override;
    ZQAdCarousel(const ZQAdCarousel&) = delete;
    ZQAdCarousel& operator=(const ZQAdCarousel&) = delete;

    // Makes the page dots (hidden for a single page) and becomes the
    // scroll view's delegate.
    void setUp();
    // A tap on the carousel, with the page shown.
    void setTapped(std::function<void(int page)> tapped) { tapped_ = std::move(tapped); }

    // One page per picture address: the pages, the dots in `holder` and the
    // timer, from the first page again.
    void showPictures(const std::vector<std::string>& addresses, ui::View& holder);
    // Places the dots along the bottom edge (every layout pass).
    void layoutPageControl();

    void autoToNextPage();
    void changePage();
    void handleTap();
    void scrollViewDidScroll(ui::ScrollView& scrollView) override;

    [[nodiscard]] int totalPages() const { return totalPages_; }
    [[nodiscard]] int currentPage() const { return currentPage_; }
    [[nodiscard]] const std::shared_ptr<core::Timer>& timer() const { return timer_; }
    [[nodiscard]] ui::PageControl* pageCtrl() const { return pageCtrl_.get(); }

private:
    void startTimer();
    void stopTimer();
    void scrollToPage(int page);

    std::weak_ptr<ui::ScrollView> scrollView_;
    std::shared_ptr<ui::PageControl> pageCtrl_;
    std::shared_ptr<ui::TapGestureRecognizer> singleTap_;
    std::vector<std::weak_ptr<ui::View>> pages_;
    std::shared_ptr<core::Timer> timer_;
    std::function<void(int)> tapped_;
    int totalPages_ = 0;
    int currentPage_ = 0;
};
