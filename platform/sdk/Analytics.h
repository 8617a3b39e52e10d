#pragma once

#include "platform/sdk/SharedInstance.h"
#include "platform/sdk/StandIn.h"

#include <string>
#include <vector>

namespace sdk {

// Stand-in for the Umeng analytics client library. Page views are begun and
// ended by name; the stand-in keeps which are open, in the order begun.
class Analytics : public StandIn, public SharedInstance<Analytics> {
public:
    void startWithAppkey(const std::string& appKey, int reportPolicy, const std::string& channel);
    void setAppVersion(const std::string& version);
    void beginLogPageView(const std::string& name);
    void endLogPageView(const std::string& name);

    [[nodiscard]] bool isStarted() const { return started_; }
    [[nodiscard]] const std::vector<std::string>& openPageViews() const { return open_; }

private:
    bool started_ = false;
    std::vector<std::string> open_;
};

} // namespace sdk
