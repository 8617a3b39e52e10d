/*
 * Keeps the observer list and a bounded record of posts, and delivers each post at once to the
 * observers registered under its name. Post takes a snapshot of the matching observers as weak
 * pointers and checks each against the live list again before calling it, so callbacks may add or
 * remove observers. An observer whose owner is dead is dropped when a post reaches it.
 */
#include "platform/core/NotificationCenter.h"

#include <algorithm>

namespace core {

NotificationCenter& NotificationCenter::defaultCenter()
{
    static NotificationCenter center;
    return center;
}

NotificationCenter::Token NotificationCenter::addObserver(std::string name, Owner owner, Callback callback)
{
    // Tokens start at 1 and only grow, so a removed token is never handed out again.
    const Token token = nextToken_++;
    observers_.push_back(std::make_shared<Observer>(
        Observer{token, std::move(name), std::nullopt, std::move(owner), std::move(callback)}));
    return token;
}

NotificationCenter::Token NotificationCenter::addObserver(std::string name, Value sender, Owner owner,
                                                          Callback callback)
{
    const Token token = addObserver(std::move(name), std::move(owner), std::move(callback));
    observers_.back()->sender = std::move(sender);
    return token;
}

void NotificationCenter::removeObserver(Token token)
{
    std::erase_if(observers_, [token](const auto& observer) { return observer->token == token; });
}

void NotificationCenter::post(const std::string& name, Value object, Value userInfo)
{
    const Notification notification{name, std::move(object), std::move(userInfo)};
    // The record keeps the latest posts alone, so that a long session (a
    // text typed key by key posts once a key) holds no more for it.
    if (record_.size() == 2 * kRecordKept) {
        // Trims only at exactly 2000 entries, erasing the oldest 1000 in one step, so the record
        // never exceeds 2000 and one shift serves 1000 posts.
        record_.erase(record_.begin(), record_.begin() + static_cast<std::ptrdiff_t>(kRecordKept));
    }
    record_.push_back(notification);

    // Deliver to the observers registered now; each is looked up again
    // before its turn so that one removed meanwhile is skipped.
    std::vector<std::weak_ptr<Observer>> targets;
    for (const auto& observer : observers_) {
        if (observer->name == name) {
            targets.push_back(observer);
        }
    }
    for (const auto& weak : targets) {
        auto observer = weak.lock();
        if (!observer) {
            continue;
        }
        // Skips an observer that an earlier callback removed from the live list.
        if (std::find(observers_.begin(), observers_.end(), observer) == observers_.end()) {
            continue;
        }
        // The observer of a dead owner leaves the list here, at the first post that reaches it.
        if (!observer->owner.alive()) {
            removeObserver(observer->token);
            continue;
        }
        // The sender filter compares by object identity; an observer without one hears every
        // sender.
        if (observer->sender && !observer->sender->isSameObject(notification.object)) {
            continue;
        }
        observer->owner.run([&] { observer->callback(notification); });
    }
}

std::size_t NotificationCenter::observerCount(const std::string& name) const
{
    return static_cast<std::size_t>(std::count_if(observers_.begin(), observers_.end(), [&](const auto& observer) {
        return observer->name == name && observer->owner.alive();
    }));
}

std::vector<std::string> NotificationCenter::recordedNames() const
{
    std::vector<std::string> names;
    for (const auto& notification : record_) {
        names.push_back(notification.name);
    }
    return names;
}

void NotificationCenter::reset()
{
    observers_.clear();
    record_.clear();
}

} // namespace core
