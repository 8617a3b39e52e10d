#pragma once

#include <string>

namespace net {

// What one transfer gave: libcurl's result code (0 when an HTTP answer came
// in), and the answer's status, content type and Location headers and body.
struct TransferResult {
    int curlCode = 0;
    long osErrno = 0;
    std::string detail; // libcurl's message when the transfer failed
    int status = 0;
    std::string contentType;
    std::string location; // as the answer wrote it; for a redirect not followed
    std::string body;

    [[nodiscard]] bool completed() const { return curlCode == 0; }
};

} // namespace net
