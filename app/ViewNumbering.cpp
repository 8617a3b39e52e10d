#include "app/ViewNumbering.h"

#include "platform/ui/Interaction.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowDescription.h"

std::string ViewNumbering::draw(ui::Window& window)
{
    views_.clear();
    const ui::Interaction interaction(window, ui::Interaction::Detail::Message);
    return ui::describeWindow(window, [&](const ui::View& view) -> std::string {
        if (!interaction.canTap(view)) {
            return {};
        }
        views_.push_back(const_cast<ui::View&>(view).sharedSelf());
        return std::to_string(views_.size());
    });
}

ui::View* ViewNumbering::view(int number) const
{
    if (number < 1 || number > count()) {
        return nullptr;
    }
    return views_[static_cast<std::size_t>(number - 1)].lock().get();
}
