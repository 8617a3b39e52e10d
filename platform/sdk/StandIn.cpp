#include "platform/sdk/StandIn.h"

#include "platform/core/RunLoop.h"

namespace sdk {

void StandIn::record(std::string name, std::vector<core::Value> args)
{
    calls_.record(std::move(name), std::move(args));
}

void StandIn::deliver(std::function<void()> task, core::Millis delay)
{
    std::weak_ptr<StandIn> self = weak_from_this();
    auto guarded = [self, task = std::move(task)] {
        if (auto alive = self.lock()) {
            task();
        }
    };
    if (delay <= 0) {
        core::RunLoop::main().post(std::move(guarded));
        return;
    }
    (void)core::RunLoop::main().postAfter(delay, std::move(guarded));
}

} // namespace sdk
