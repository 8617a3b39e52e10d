#pragma once

#include <string>

namespace net {

// A failed request, described as the phone's URL loading system and its
// JSON response reader describe theirs.
struct Error {
    long code;
    std::string domain;
    std::string message;
    int httpStatus = 0;
};

inline constexpr const char* kUrlErrorDomain = "NSURLErrorDomain";
inline constexpr const char* kResponseErrorDomain = "com.alamofire.error.serialization.response";
inline constexpr const char* kCocoaErrorDomain = "NSCocoaErrorDomain";

namespace code {
inline constexpr long kUnknown = -1;
inline constexpr long kCancelled = -999;
inline constexpr long kBadUrl = -1000;
inline constexpr long kTimedOut = -1001;
inline constexpr long kUnsupportedUrl = -1002;
inline constexpr long kCannotFindHost = -1003;
inline constexpr long kCannotConnect = -1004;
inline constexpr long kConnectionLost = -1005;
inline constexpr long kTooManyRedirects = -1007;
inline constexpr long kNotConnectedToInternet = -1009;
inline constexpr long kBadServerResponse = -1011;
inline constexpr long kCannotDecodeContent = -1016;
inline constexpr long kDataLengthExceedsMaximum = -1103;
inline constexpr long kSecureConnectionFailed = -1200;
inline constexpr long kServerCertificateUntrusted = -1202;
inline constexpr long kPropertyListReadCorrupt = 3840;
} // namespace code

// A transfer that ended without an HTTP answer: libcurl's result code, the
// system error number of the failed connect (0 if none) and libcurl's own
// words for the log.
[[nodiscard]] Error transferError(int curlCode, long osErrno, const std::string& detail);
// An answer whose status lies outside 200..299.
[[nodiscard]] Error statusError(int httpStatus);
// An answer whose content type is not among the accepted ones.
[[nodiscard]] Error contentTypeError(const std::string& contentType, int httpStatus);
// An answer whose body is not JSON.
[[nodiscard]] Error notJsonError(int httpStatus);

// Errors that may mean the machine has no network at all (as opposed to
// one server being down or refusing).
[[nodiscard]] bool suggestsNoNetwork(const Error& error);

} // namespace net
