/*
 * Runs a picture carousel on a paging scroll view that it holds only weakly. showPictures lays out
 * one image view per address across the content width. The scroll view's scroll reports set
 * currentPage_ and the dots, and the timer or the dots scroll to a page. A tap hands currentPage_
 * to tapped_.
 */
#include "quote/ZQAdCarousel.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/RemoteImageLoader.h"
#include "shell/ZQUtils.h"

#include <algorithm>
#include <cmath>

std::shared_ptr<ZQAdCarousel> ZQAdCarousel::create(const std::shared_ptr<ui::ScrollView>& scrollView)
{
    auto carousel = std::make_shared<ZQAdCarousel>(scrollView);
    // setUp runs only once the carousel is owned by a shared_ptr, as weak_from_this is empty
    // inside the constructor.
    carousel->setUp();
    return carousel;
}

ZQAdCarousel::ZQAdCarousel(const std::shared_ptr<ui::ScrollView>& scrollView) : scrollView_(scrollView) {}

// The timer is invalidated so that it cannot fire for a carousel that is gone.
ZQAdCarousel::~ZQAdCarousel() { stopTimer(); }

void ZQAdCarousel::setUp()
{
    std::weak_ptr<ZQAdCarousel> weak = weak_from_this();
    if (auto scrollView = scrollView_.lock()) {
        scrollView->setDelegate(weak);
    }
    pageCtrl_ = std::make_shared<ui::PageControl>();
    pageCtrl_->setHidesForSinglePage(true);
    pageCtrl_->setCurrentPage(0);
    pageCtrl_->addTarget(weak, [this](ui::Control&) { changePage(); }, ui::ValueChanged);
    // The recognizer holds only a weak pointer, so it never keeps the carousel alive, and a tap
    // after the carousel is gone does nothing.
    singleTap_ = std::make_shared<ui::TapGestureRecognizer>([weak](ui::GestureRecognizer&) {
        if (auto self = weak.lock()) {
            self->handleTap();
        }
    });
}

void ZQAdCarousel::showPictures(const std::vector<std::string>& addresses, ui::View& holder)
{
    auto scrollView = scrollView_.lock();
    if (!scrollView || addresses.empty()) {
        return;
    }
    // The pictures of an earlier call are taken off, so a new layout does not stack over the old
    // one.
    for (const auto& page : pages_) {
        if (auto view = page.lock()) {
            view->removeFromSuperview();
        }
    }
    pages_.clear();
    const double width = ZQUtils::GetScreeWidth();
    const double height = scrollView->frame().height();
    totalPages_ = static_cast<int>(addresses.size());
    // Each layout starts again at the first page, so the page shown is
    // always one of the pictures laid out.
    currentPage_ = 0;
    // The content is as wide as all the pages: 3 addresses at a width of 375 give 1125.
    scrollView->setContentSize({width * totalPages_, height});
    scrollView->setContentOffset({0, 0});
    for (int i = 0; i < totalPages_; ++i) {
        auto picture = std::make_shared<ui::ImageView>(ui::Rect(i * width, 0, width, height));
        ui::RemoteImageLoader::shared().load(*picture, addresses[static_cast<std::size_t>(i)], nullptr);
        scrollView->addSubview(picture);
        pages_.push_back(picture);
    }
    pageCtrl_->setNumberOfPages(totalPages_);
    pageCtrl_->setCurrentPage(currentPage_);
    holder.addSubview(pageCtrl_);
    layoutPageControl();
    startTimer();
    // Removing it before adding it leaves one recognizer however often this runs.
    scrollView->removeGestureRecognizer(singleTap_.get());
    scrollView->addGestureRecognizer(singleTap_);
}

void ZQAdCarousel::layoutPageControl()
{
    if (auto scrollView = scrollView_.lock()) {
        pageCtrl_->setFrame({0, scrollView->frame().height() - kPageControlHeight,
                             static_cast<double>(ZQUtils::GetScreeWidth()), kPageControlHeight});
    }
}

void ZQAdCarousel::startTimer()
{
    // Stopping first keeps at most one timer running; with one picture or none, no timer runs.
    stopTimer();
    if (totalPages_ < 2) {
        return;
    }
    // Owned by the carousel: once the screen and its carousel go, it stops.
    timer_ = core::Timer::scheduled(kStepInterval, true, weak_from_this(), [this](core::Timer&) { autoToNextPage(); });
}

void ZQAdCarousel::stopTimer()
{
    if (timer_) {
        timer_->invalidate();
        timer_.reset();
    }
}

void ZQAdCarousel::autoToNextPage()
{
    if (totalPages_ < 1) {
        return;
    }
    // This wraps: from the last of 3 pages (2) it goes to 0. currentPage_ itself changes only when
    // the scroll view reports the scroll.
    scrollToPage((currentPage_ + 1) % totalPages_);
}

void ZQAdCarousel::changePage() { scrollToPage(pageCtrl_->currentPage()); }

void ZQAdCarousel::scrollToPage(int page)
{
    if (auto scrollView = scrollView_.lock()) {
        scrollView->setContentOffset({page * scrollView->frame().width(), 0}, true);
    }
}

void ZQAdCarousel::handleTap()
{
    // With no pictures, or no handler set, a tap does nothing.
    if (tapped_ && currentPage_ >= 0 && currentPage_ < totalPages_) {
        tapped_(currentPage_);
    }
}

void ZQAdCarousel::scrollViewDidScroll(ui::ScrollView& scrollView)
{
    const double width = scrollView.frame().width();
    if (width <= 0 || totalPages_ < 1) {
        return;
    }
    // Bouncing past either end still shows the first or the last page.
    const int page = static_cast<int>(std::floor((scrollView.contentOffset().x + width / 2) / width));
    currentPage_ = std::clamp(page, 0, totalPages_ - 1);
    pageCtrl_->setCurrentPage(currentPage_);
}
