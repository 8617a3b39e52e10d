#pragma once

#include <memory>

namespace sdk {

// The process-wide instance of a stand-in, made on first use. The app
// reaches it through shared() at each use and keeps no copy, so that
// reset() (between tests) leaves it nothing old to talk to.
template <typename T>
class SharedInstance {
public:
    [[nodiscard]] static std::shared_ptr<T> shared()
    {
        auto& instance = slot();
        if (!instance) {
            instance = std::make_shared<T>();
        }
        return instance;
    }

    // Drops the instance; answers on their way from it are dropped too.
    static void reset() { slot().reset(); }

private:
    static std::shared_ptr<T>& slot()
    {
        static std::shared_ptr<T> instance;
        return instance;
    }
};

} // namespace sdk
