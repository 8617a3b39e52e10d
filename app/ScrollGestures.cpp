#include "app/ScrollGestures.h"

#include "platform/core/RunLoop.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/LoadMoreFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/ScrollView.h"
#include "shell/RefreshView.h"
#include "shell/ScrollView.h"

namespace {

// The kit's scroll views settle on the clock after the finger lets go.
void letSettle()
{
    (void)core::RunLoop::main().runUntil([] { return false; }, ui::kScrollAnimationMs + 50);
}

// How far the finger moves for a page: a swipe left moves the content on
// the right into view.
ui::Point fingerMove(ui::Size page, const std::string& direction)
{
    if (direction == "left" || direction == "right") {
        return {direction == "left" ? -page.width : page.width, 0};
    }
    return {0, direction == "up" ? -page.height : page.height};
}

// Far enough to pull any strip fully into view from anywhere.
double pullDistance(const ui::View& scroll, ui::Size content)
{
    return content.height + scroll.bounds().height() + ui::RefreshView::kHeight;
}

CommandOutcome movedOrAtEnd(ui::Point before, ui::Point after)
{
    return before == after ? CommandOutcome{true, "the content is already at its end"} : CommandOutcome{};
}

} // namespace

ScrollGestures::ScrollGestures(ui::Interaction& interaction) : interaction_(interaction) {}

CommandOutcome ScrollGestures::swipe(const std::string& direction)
{
    const auto found = interaction_.findAll([](const ui::View& v) {
        return dynamic_cast<const ui::ScrollView*>(&v) || dynamic_cast<const shellkit::ScrollView*>(&v);
    });
    if (found.empty()) {
        return CommandOutcome::failure("nothing on this screen scrolls");
    }
    ui::View* view = found.back();
    const ui::Point move = fingerMove(view->bounds().size, direction);
    if (auto* scroll = dynamic_cast<ui::ScrollView*>(view)) {
        const ui::Point before = scroll->contentOffset();
        if (!scroll->dragAndRelease(move.x, move.y)) {
            return CommandOutcome::failure("the scrolling view is switched off");
        }
        letSettle();
        return movedOrAtEnd(before, scroll->contentOffset());
    }
    auto& scroll = static_cast<shellkit::ScrollView&>(*view);
    const ui::Point before = scroll.contentOffset();
    scroll.swipeTo({before.x - move.x, before.y - move.y});
    core::RunLoop::main().runUntilIdle();
    return movedOrAtEnd(before, scroll.contentOffset());
}

CommandOutcome ScrollGestures::pull(bool header)
{
    const auto shellKind = header ? shellkit::RefreshView::Kind::Header : shellkit::RefreshView::Kind::Footer;
    const auto found = interaction_.findAll([&](const ui::View& v) {
        if (const auto* strip = dynamic_cast<const shellkit::RefreshView*>(&v)) {
            return strip->kind() == shellKind;
        }
        return header ? dynamic_cast<const ui::RefreshHeader*>(&v) != nullptr
                      : dynamic_cast<const ui::LoadMoreFooter*>(&v) != nullptr;
    });
    if (found.empty()) {
        return CommandOutcome::failure(header ? "this screen has no list to refresh"
                                              : "this screen has no list to load more of");
    }
    // The front-most list is the one a finger would pull.
    if (auto* strip = dynamic_cast<shellkit::RefreshView*>(found.back())) {
        strip->pull(shellkit::RefreshView::kHeight + 10);
        strip->release();
        core::RunLoop::main().runUntilIdle();
        return {};
    }
    const auto scroll = static_cast<ui::RefreshView&>(*found.back()).scrollView();
    if (!scroll) {
        return CommandOutcome::failure("the list's strip is not on a scrolling view");
    }
    const double distance = pullDistance(*scroll, scroll->contentSize());
    if (!scroll->dragAndRelease(0, header ? distance : -distance)) {
        return CommandOutcome::failure("the list is switched off");
    }
    letSettle();
    return {};
}
