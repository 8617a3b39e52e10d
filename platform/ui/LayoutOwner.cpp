#include "platform/ui/LayoutOwner.h"

namespace ui {

bool LayoutOwner::bindOutlet(const std::string& name, const ViewPtr& view)
{
    auto it = outlets_.find(name);
    return it != outlets_.end() && it->second(view);
}

Control::Action LayoutOwner::actionNamed(const std::string& name) const
{
    auto it = actions_.find(name);
    return it == actions_.end() ? Control::Action{} : it->second;
}

} // namespace ui
