#pragma once

#include "platform/sdk/SharedInstance.h"
#include "platform/sdk/StandIn.h"

#include <string>
#include <vector>

namespace sdk {

// Stand-in for the application's opening of outside URLs ("tel:" links,
// the store page). Each URL is recorded; the answer is settable.
class UrlOpener : public StandIn, public SharedInstance<UrlOpener> {
public:
    [[nodiscard]] bool canOpenURL(const std::string& url);
    bool openURL(const std::string& url);

    // The phone's side, for tests and the terminal.
    void setAnswer(bool opens) { answer_ = opens; }
    // The URLs opened (answered true), in order.
    [[nodiscard]] const std::vector<std::string>& opened() const { return opened_; }

private:
    bool answer_ = true;
    std::vector<std::string> opened_;
};

} // namespace sdk
