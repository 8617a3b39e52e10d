/*
 * Hands out the last view put aside under an identifier, else a new one from its maker, else null.
 */
#include "platform/ui/ReusePool.h"

namespace ui {

ViewPtr ReusePool::take(const std::string& identifier)
{
    if (auto& pool = pooled_[identifier]; !pool.empty()) {
        auto view = std::move(pool.back());
        pool.pop_back();
        return view;
    }
    auto maker = makers_.find(identifier);
    if (maker == makers_.end() || !maker->second) {
        return nullptr;
    }
    return maker->second();
}

} // namespace ui
