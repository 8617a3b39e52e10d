/*
 * Appends each call in order and answers queries by scanning the whole list. Nothing is indexed,
 * so count and last take time linear in the number of recorded calls.
 */
#include "platform/sdk/CallRecorder.h"

#include <algorithm>

namespace sdk {

void CallRecorder::record(std::string name, std::vector<core::Value> args)
{
    calls_.push_back({std::move(name), std::move(args)});
}

std::vector<std::string> CallRecorder::names() const
{
    std::vector<std::string> out;
    out.reserve(calls_.size());
    for (const auto& call : calls_) {
        out.push_back(call.name);
    }
    return out;
}

std::size_t CallRecorder::count(std::string_view name) const
{
    return static_cast<std::size_t>(
        std::count_if(calls_.begin(), calls_.end(), [name](const RecordedCall& call) { return call.name == name; }));
}

const RecordedCall* CallRecorder::last(std::string_view name) const
{
    // Walking backward makes the first match the latest call. The returned pointer is valid only
    // until the next record or clear.
    for (auto it = calls_.rbegin(); it != calls_.rend(); ++it) {
        if (it->name == name) {
            return &*it;
        }
    }
    return nullptr;
}

} // namespace sdk
