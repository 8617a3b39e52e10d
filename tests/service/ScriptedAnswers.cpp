/*
 * Keeps a queue of scripted answers for each path behind one mutex; next hands out the front
 * answer for a path.
 */
#include "tests/service/ScriptedAnswers.h"

namespace fixture {

void ScriptedAnswers::add(const std::string& path, Response response)
{
    std::lock_guard lock(mutex_);
    queues_[path].push_back(std::move(response));
}

void ScriptedAnswers::clear()
{
    std::lock_guard lock(mutex_);
    queues_.clear();
}

void ScriptedAnswers::clear(const std::string& path)
{
    std::lock_guard lock(mutex_);
    queues_.erase(path);
}

std::optional<Response> ScriptedAnswers::next(const std::string& path)
{
    std::lock_guard lock(mutex_);
    auto it = queues_.find(path);
    if (it == queues_.end() || it->second.empty()) {
        return std::nullopt;
    }
    auto& queue = it->second;
    Response front = queue.front();
    // The last answer is never popped, so it answers every later request until that path is
    // cleared.
    if (queue.size() > 1) {
        queue.pop_front();
    }
    return front;
}

} // namespace fixture
