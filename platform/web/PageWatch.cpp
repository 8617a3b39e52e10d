#include "platform/web/PageWatch.h"

#include "platform/web/PageProcess.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace web {

namespace {

// Held while the watch looks, so that no process goes meanwhile (one made
// on the pool's worker may go there too); an end as it looks leaves the list
// on the same thread.
std::recursive_mutex watchedMutex;
std::vector<PageProcess*> watched;

} // namespace

void PageWatch::add(PageProcess& process)
{
    std::lock_guard lock(watchedMutex);
    watched.push_back(&process);
}

void PageWatch::remove(PageProcess& process)
{
    std::lock_guard lock(watchedMutex);
    std::erase(watched, &process);
}

void PageWatch::lookAtAll()
{
    std::lock_guard lock(watchedMutex);
    const std::vector<PageProcess*> now = watched;
    for (auto* process : now) {
        if (std::find(watched.begin(), watched.end(), process) != watched.end()) {
            process->holdToBounds();
        }
    }
}

} // namespace web
