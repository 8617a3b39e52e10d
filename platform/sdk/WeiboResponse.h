#pragma once

#include <string>

namespace sdk {

// Weibo's answer to a share (a sent message) or to a sign-in (an
// authorisation): status 0 means done. It brings the access token and user
// id whatever its status.
struct WeiboResponse {
    enum class Kind { SendMessage, Authorize };
    int statusCode = 0;
    std::string accessToken;
    std::string userId;
    Kind kind = Kind::SendMessage;
};

} // namespace sdk
