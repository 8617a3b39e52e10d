#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace core {

// The object a callback belongs to, held weakly. Everything that runs later
// (a timer, a delayed task, a notification, an alert button, a control's
// action, a script function, an animation's completion) takes one: the call
// runs only while the owner lives, and keeps it alive while it runs. Once the
// owner is gone the call does nothing, and so it does when the owner was gone
// (or not yet shared, as in a constructor) when the call was registered.
//
// A call that belongs to nothing says so with `Owner::none()`: it always
// runs. An empty `std::weak_ptr` is an owner that is gone, never "no owner".
//
// A callback given the object that owns what it touches may capture `this`:
//     timer_ = core::Timer::scheduled(1000, true, weak_from_this(), [this](core::Timer&) { tick(); });
class Owner {
public:
    template <typename T>
    Owner(const std::shared_ptr<T>& owner) : owner_(owner), bound_(true) // NOLINT: implicit by design
    {
    }
    template <typename T>
    Owner(const std::weak_ptr<T>& owner) : owner_(owner), bound_(true) // NOLINT: implicit by design
    {
    }

    // No owner: the call always runs.
    [[nodiscard]] static Owner none() { return Owner(); }

    // Whether a call would run now: there is no owner, or it lives.
    [[nodiscard]] bool alive() const;

    // Runs `call` when the owner lives (keeping it alive meanwhile) or when
    // there is none; true when it ran.
    template <typename Call>
    bool run(Call&& call) const
    {
        const auto keep = owner_.lock();
        if (bound_ && !keep) {
            return false;
        }
        std::forward<Call>(call)();
        return true;
    }

private:
    Owner() = default;

    std::weak_ptr<const void> owner_;
    bool bound_ = false;
};

// `call` bound to `owner`: the result takes the same arguments and does
// nothing once the owner is gone.
template <typename Call>
[[nodiscard]] auto whileAlive(Owner owner, Call call)
{
    return [owner = std::move(owner), call = std::move(call)](auto&&... args) {
        owner.run([&] { call(std::forward<decltype(args)>(args)...); });
    };
}

// The object's operation, run while the object lives.
template <typename T, typename... Args>
[[nodiscard]] std::function<void(Args...)> whileAlive(const std::shared_ptr<T>& object, void (T::*operation)(Args...))
{
    T* raw = object.get();
    return [owner = Owner(object), raw, operation](Args... args) { owner.run([&] { (raw->*operation)(args...); }); };
}

} // namespace core
