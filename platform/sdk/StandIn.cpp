#include "platform/sdk/StandIn.h"

#include "platform/core/Owner.h"
#include "platform/core/RunLoop.h"

namespace sdk {

void StandIn::record(std::string name, std::vector<core::Value> args)
{
    calls_.record(std::move(name), std::move(args));
}

void StandIn::deliver(std::function<void()> task, core::Millis delay)
{
    // A zero or negative delay posts at once. In both branches the task is tied to
    // weak_from_this(), which is how answers from an instance dropped by reset go undelivered.
    if (delay <= 0) {
        core::RunLoop::main().post(core::whileAlive(weak_from_this(), std::move(task)));
        return;
    }
    (void)core::RunLoop::main().postAfter(delay, weak_from_this(), std::move(task));
}

} // namespace sdk
