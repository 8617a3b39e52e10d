#pragma once

#include "platform/ui/Interaction.h"
#include "platform/ui/View.h"

#include <vector>

// Finding the view of a kind that a command acts on.
namespace view_lookup {

// Every seen view of the kind, in the tree's order.
template <typename T>
[[nodiscard]] std::vector<ui::View*> all(const ui::Interaction& interaction)
{
    return interaction.findAll([](const ui::View& v) { return dynamic_cast<const T*>(&v) != nullptr; });
}

// The front-most seen view of the kind (the last in the tree's order: a
// presented screen's over the one below), or null.
template <typename T>
[[nodiscard]] T* frontMost(const ui::Interaction& interaction)
{
    const auto found = all<T>(interaction);
    return found.empty() ? nullptr : static_cast<T*>(found.back());
}

// The view itself or the nearest of its superviews of the kind, or null.
template <typename T>
[[nodiscard]] T* enclosing(ui::View& view)
{
    for (ui::View* v = &view; v; v = v->superview()) {
        if (auto* found = dynamic_cast<T*>(v)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace view_lookup
