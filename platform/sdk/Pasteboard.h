#pragma once

#include "platform/sdk/SharedInstance.h"
#include "platform/sdk/StandIn.h"

#include <string>

namespace sdk {

// Stand-in for the general pasteboard (text only).
class Pasteboard : public StandIn, public SharedInstance<Pasteboard> {
public:
    void setString(const std::string& text);
    [[nodiscard]] std::string string();

private:
    std::string text_;
};

} // namespace sdk
