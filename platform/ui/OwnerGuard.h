#pragma once

#include <memory>

namespace ui {

// The weak owner an action or callback belongs to. An empty guard (no
// owner given) always lets the call through; otherwise the call is skipped
// once the owner is gone.
class OwnerGuard {
public:
    OwnerGuard() = default;
    explicit OwnerGuard(std::weak_ptr<const void> owner) : owner_(std::move(owner)), hasOwner_(!owner_.expired()) {}

    [[nodiscard]] bool alive() const { return !hasOwner_ || !owner_.expired(); }
    // Keeps the owner alive for the duration of a call (null without owner).
    [[nodiscard]] std::shared_ptr<const void> lock() const { return owner_.lock(); }

private:
    std::weak_ptr<const void> owner_;
    bool hasOwner_ = false;
};

} // namespace ui
