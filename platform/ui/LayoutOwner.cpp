/*
 * Keeps outlets and actions registered by name in two sorted maps, and looks them up for a layout;
 * an unknown name gives false or an empty action instead of failing.
 */
#include "platform/ui/LayoutOwner.h"

namespace ui {

bool LayoutOwner::bindOutlet(const std::string& name, const ViewPtr& view)
{
    auto it = outlets_.find(name);
    // Short-circuits, so an unknown name never calls a binder; a found binder's own result, false
    // for a view of the wrong class, is returned.
    return it != outlets_.end() && it->second(view);
}

std::vector<std::string> LayoutOwner::outletNames() const
{
    std::vector<std::string> names;
    names.reserve(outlets_.size());
    for (const auto& entry : outlets_) {
        names.push_back(entry.first);
    }
    return names;
}

Control::Action LayoutOwner::actionNamed(const std::string& name) const
{
    auto it = actions_.find(name);
    return it == actions_.end() ? Control::Action{} : it->second;
}

} // namespace ui
