#pragma once

#include "platform/core/Owner.h"
#include "platform/core/Value.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace core {

struct Notification {
    std::string name;
    Value object;   // the sender, or what the poster hands over
    Value userInfo; // a dictionary, or unset
};

// The default notification centre. Delivery is synchronous, on the posting
// (main) thread, in registration order. Observers may be added or removed
// while a post is delivered: one removed before its turn is skipped, one
// added during a post first hears the next post.
class NotificationCenter {
public:
    using Callback = std::function<void(const Notification&)>;
    using Token = std::uint64_t;

    [[nodiscard]] static NotificationCenter& defaultCenter();

    // Observes `name` from any sender while `owner` lives; the observer goes
    // away by itself once the owner is gone.
    Token addObserver(std::string name, Owner owner, Callback callback);
    // Observes `name` only when posted with `sender` as its object (same object).
    Token addObserver(std::string name, Value sender, Owner owner, Callback callback);
    void removeObserver(Token token);

    void post(const std::string& name, Value object = {}, Value userInfo = {});

    [[nodiscard]] std::size_t observerCount(const std::string& name) const;

    // The posts kept in the record: at least the latest kRecordKept.
    static constexpr std::size_t kRecordKept = 1000;

    // The latest posts (at least kRecordKept of them), in order, for tests.
    [[nodiscard]] const std::vector<Notification>& record() const { return record_; }
    [[nodiscard]] std::vector<std::string> recordedNames() const;
    void clearRecord() { record_.clear(); }
    // Forgets all observers and the record (between tests).
    void reset();

private:
    struct Observer {
        Token token;
        std::string name;
        std::optional<Value> sender;
        Owner owner;
        Callback callback;
    };

    std::vector<std::shared_ptr<Observer>> observers_;
    std::vector<Notification> record_;
    Token nextToken_ = 1;
};

} // namespace core
