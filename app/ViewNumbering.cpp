/*
 * Numbers each tappable view of a window while the window is drawn, then continues the numbering
 * over the front-most web page's links and buttons. Only weak references are kept, so later
 * lookups by number find only what still exists. Each draw drops the previous numbering.
 */
#include "app/ViewNumbering.h"

#include "app/PageDrawing.h"
#include "app/ViewLookup.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowDescription.h"
#include "platform/web/WebView.h"

std::string ViewNumbering::draw(ui::Window& window)
{
    // Clearing first keeps numbers from an older drawing out of the new one.
    views_.clear();
    controls_.clear();
    page_.reset();
    document_.reset();
    const ui::Interaction interaction(window, ui::Interaction::Detail::Message);
    std::string picture = ui::describeWindow(window, [&](const ui::View& view) -> std::string {
        if (!interaction.canTap(view)) {
            return {};
        }
        views_.push_back(const_cast<ui::View&>(view).sharedSelf());
        return std::to_string(views_.size());
    });
    if (auto* page = view_lookup::frontMost<web::WebView>(interaction)) {
        page_ = page->sharedSelf();
        document_ = page->sharedDocument();
        // Page controls start one past the last view: with 5 views, the first control is number 6.
        picture += PageDrawing::draw(*page, static_cast<int>(views_.size()) + 1, controls_);
    }
    return picture;
}

ui::View* ViewNumbering::view(int number) const
{
    if (number < 1 || number > static_cast<int>(views_.size())) {
        return nullptr;
    }
    return views_[static_cast<std::size_t>(number - 1)].lock().get();
}

std::optional<ViewNumbering::PageControl> ViewNumbering::pageControl(int number) const
{
    // With 5 views, number 6 gives index 0, and a view's number gives a negative index. The
    // document check rejects a page whose document has changed since the drawing.
    const int index = number - static_cast<int>(views_.size()) - 1;
    auto page = std::dynamic_pointer_cast<web::WebView>(page_.lock());
    const auto document = document_.lock();
    if (index < 0 || index >= static_cast<int>(controls_.size()) || !page || document != page->sharedDocument()) {
        return std::nullopt;
    }
    return PageControl{page.get(), controls_[static_cast<std::size_t>(index)]};
}
