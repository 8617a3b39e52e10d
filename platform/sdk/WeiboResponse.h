#pragma once

#include <string>

namespace sdk {

// Weibo's answer to a share: status 0 means shared. It brings the access
// token and user id whatever its status.
struct WeiboResponse {
    int statusCode = 0;
    std::string accessToken;
    std::string userId;
};

} // namespace sdk
