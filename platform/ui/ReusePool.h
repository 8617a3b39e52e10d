#pragma once

#include "platform/ui/View.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace ui {

// Views put aside for reuse, by identifier, and the makers registered for
// identifiers; what a table keeps of its cells and of its section headers
// and footers. The pool owns the views put aside.
class ReusePool {
public:
    using Maker = std::function<ViewPtr()>;

    void registerMaker(const std::string& identifier, Maker maker) { makers_[identifier] = std::move(maker); }
    void put(const std::string& identifier, ViewPtr view) { pooled_[identifier].push_back(std::move(view)); }
    // A view put aside under the identifier (the last one put), else one
    // from its maker, else null.
    [[nodiscard]] ViewPtr take(const std::string& identifier);

private:
    std::map<std::string, std::vector<ViewPtr>> pooled_;
    std::map<std::string, Maker> makers_;
};

} // namespace ui
