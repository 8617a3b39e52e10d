#pragma once

#include "platform/core/Value.h"

#include <string>

namespace sdk {

// Hears the push service's answers to the push client's methods ("bind",
// "unbind"), as a dictionary, on the main run loop.
class PushClientDelegate {
public:
    virtual ~PushClientDelegate() = default;
    virtual void onMethod(const std::string& method, const core::DictionaryPtr& response) = 0;
};

} // namespace sdk
