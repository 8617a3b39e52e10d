/*
 * Records each analytics call and tracks which page views are open. The started flag reflects only
 * whether the most recent app key was non-empty.
 */
#include "platform/sdk/Analytics.h"

#include <algorithm>

namespace sdk {

void Analytics::startWithAppkey(const std::string& appKey, int reportPolicy, const std::string& channel)
{
    record("startWithAppkey", {core::Value(appKey), core::Value(reportPolicy), core::Value(channel)});
    started_ = !appKey.empty();
}

void Analytics::setAppVersion(const std::string& version) { record("setAppVersion", {core::Value(version)}); }

void Analytics::beginLogPageView(const std::string& name)
{
    record("beginLogPageView", {core::Value(name)});
    open_.push_back(name);
}

void Analytics::endLogPageView(const std::string& name)
{
    record("endLogPageView", {core::Value(name)});
    // The search runs from the end, so when the same name is open twice, the latest one is closed.
    // An end with no matching begin changes nothing. std::next(found).base() turns the reverse
    // iterator into a forward iterator to that same element.
    auto found = std::find(open_.rbegin(), open_.rend(), name);
    if (found != open_.rend()) {
        open_.erase(std::next(found).base());
    }
}

} // namespace sdk
