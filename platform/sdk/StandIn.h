#pragma once

#include "platform/core/Clock.h"
#include "platform/sdk/CallRecorder.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sdk {

// What every vendor stand-in shares: the record of the app's calls, and
// the delivery of answers on the main run loop. A delivery holds the
// stand-in weakly: once the stand-in is gone (reset between tests), an
// answer still on its way is dropped. Stand-ins live in shared_ptrs.
class StandIn : public std::enable_shared_from_this<StandIn> {
public:
    virtual ~StandIn() = default;

    [[nodiscard]] const CallRecorder& calls() const { return calls_; }

protected:
    void record(std::string name, std::vector<core::Value> args = {});
    // Runs `task` on the main run loop, after `delay` on its clock (soon
    // when 0), unless this stand-in is gone by then.
    void deliver(std::function<void()> task, core::Millis delay = 0);
    // Delivers `answer` to `callback` (when it is set) on the main run loop.
    template <typename Callback, typename Answer>
    void deliverTo(Callback callback, Answer answer, core::Millis delay = 0)
    {
        deliver(
            [callback = std::move(callback), answer = std::move(answer)] {
                if (callback) {
                    callback(answer);
                }
            },
            delay);
    }
    // Delivers an answer read from a URL; false (nothing delivered) when
    // there is none.
    template <typename Callback, typename Answer>
    [[nodiscard]] bool deliverParsed(Callback callback, std::optional<Answer> answer)
    {
        if (!answer) {
            return false;
        }
        deliverTo(std::move(callback), std::move(*answer));
        return true;
    }

private:
    CallRecorder calls_;
};

} // namespace sdk
