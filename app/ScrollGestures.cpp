#include "app/ScrollGestures.h"

#include "app/ViewLookup.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/LoadMoreFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/ScrollView.h"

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

// The scroll view's own pull-down header or load-more footer, hidden or
// not, or null. It is looked for on the scroll view rather than in the
// window: out of view until pulled, the strip is not seen.
const ui::RefreshView* strip(const ui::ScrollView& scroll, bool header)
{
    for (const auto& child : scroll.subviews()) {
        const bool kind = header ? dynamic_cast<const ui::RefreshHeader*>(child.get()) != nullptr
                                 : dynamic_cast<const ui::LoadMoreFooter*>(child.get()) != nullptr;
        if (kind) {
            return static_cast<const ui::RefreshView*>(child.get());
        }
    }
    return nullptr;
}

// Whether the footer loads no more: the list hides it once every page is
// in, or it says so.
bool loadsNoMore(const ui::RefreshView& footer)
{
    return footer.isHidden() || footer.state() == ui::RefreshView::State::NoMoreData;
}

} // namespace

ScrollGestures::ScrollGestures(ui::Interaction& interaction) : interaction_(interaction) {}

CommandOutcome ScrollGestures::swipe(const std::string& direction)
{
    // The front-most view that scrolls along the finger's way (a pager of
    // pictures in a list's header leaves an upward swipe to the list), else
    // the front-most one.
    const bool across = direction == "left" || direction == "right";
    const auto along = interaction_.findAll([across](const ui::View& v) {
        const auto* scroll = dynamic_cast<const ui::ScrollView*>(&v);
        return scroll && (across ? scroll->contentSize().width > scroll->bounds().width()
                                 : scroll->contentSize().height > scroll->bounds().height());
    });
    auto* found = along.empty() ? view_lookup::frontMost<ui::ScrollView>(interaction_)
                                : static_cast<ui::ScrollView*>(along.back());
    if (!found) {
        return CommandOutcome::failure("nothing on this screen scrolls");
    }
    auto& scroll = *found;
    const ui::Point move = fingerMove(scroll.bounds().size, direction);
    const ui::Point before = scroll.contentOffset();
    if (!scroll.dragAndRelease(move.x, move.y)) {
        return CommandOutcome::failure("the scrolling view is switched off");
    }
    letSettle();
    return movedOrAtEnd(before, scroll.contentOffset());
}

CommandOutcome ScrollGestures::pull(bool header)
{
    // A hidden header does not refresh; a list whose footer is hidden has
    // every page in.
    const auto found = interaction_.findAll([&](const ui::View& v) {
        const auto* scroll = dynamic_cast<const ui::ScrollView*>(&v);
        const auto* own = scroll ? strip(*scroll, header) : nullptr;
        return own && (!header || !own->isHidden());
    });
    if (found.empty()) {
        return CommandOutcome::failure(header ? "this screen has no list to refresh"
                                              : "this screen has no list to load more of");
    }
    // The front-most list is the one a finger would pull, wherever it stands.
    auto& scroll = static_cast<ui::ScrollView&>(*found.back());
    if (!header && loadsNoMore(*strip(scroll, false))) {
        return {true, "the list is all loaded: there is no more of it"};
    }
    const double distance = pullDistance(scroll, scroll.contentSize());
    if (!scroll.dragAndRelease(0, header ? distance : -distance)) {
        return CommandOutcome::failure("the list is switched off");
    }
    letSettle();
    return {};
}
