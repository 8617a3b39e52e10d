#pragma once

#include <string>

namespace net {

// What one transfer gave: libcurl's result code (0 when an HTTP answer came
// in), and the answer's status, content type header and body.
struct TransferResult {
    int curlCode = 0;
    long osErrno = 0;
    std::string detail; // libcurl's message when the transfer failed
    int status = 0;
    std::string contentType;
    std::string body;

    [[nodiscard]] bool completed() const { return curlCode == 0; }
};

} // namespace net
