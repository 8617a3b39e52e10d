/*
 * Turns a failed transfer or an unwanted answer into an Error shaped like those of the phone's URL
 * and JSON error domains. transferError maps libcurl result codes to URL-domain codes, using the
 * system error number only to tell an offline machine from an unreachable server. The other
 * builders describe answers that did arrive and keep their HTTP status. suggestsNoNetwork reads
 * back only the URL-domain codes that point to a missing network.
 */
#include "platform/net/Error.h"

#include <cerrno>
#include <curl/curl.h>

namespace net {

namespace {

Error urlError(long code, std::string message)
{
    return Error{code, kUrlErrorDomain, std::move(message)};
}

Error connectError(long osErrno)
{
    // An unreachable network or host, or a network that is down, reads as offline. Any other
    // connect failure, such as a refused port, means the server could not be reached.
    if (osErrno == ENETUNREACH || osErrno == EHOSTUNREACH || osErrno == ENETDOWN) {
        return urlError(code::kNotConnectedToInternet, "The Internet connection appears to be offline.");
    }
    return urlError(code::kCannotConnect, "Could not connect to the server.");
}

// The reason phrase the phone shows for a status.
std::string statusText(int status)
{
    switch (status) {
    case 400: return "bad request";
    case 401: return "unauthorized";
    case 403: return "forbidden";
    case 404: return "not found";
    case 405: return "method not allowed";
    case 408: return "request timed out";
    case 500: return "internal server error";
    case 502: return "bad gateway";
    case 503: return "service unavailable";
    case 504: return "gateway timed out";
    default: break;
    }
    // Statuses without a phrase of their own fall back by range: 418 gives "client error", 599
    // gives "server error" and 302 gives "redirected".
    if (status >= 500) return "server error";
    if (status >= 400) return "client error";
    if (status >= 300) return "redirected";
    return "informational";
}

} // namespace

Error transferError(int curlCode, long osErrno, const std::string& detail)
{
    // Result codes not listed here fall to kUnknown.
    switch (static_cast<CURLcode>(curlCode)) {
    case CURLE_OPERATION_TIMEDOUT:
        return urlError(code::kTimedOut, "The request timed out.");
    case CURLE_COULDNT_CONNECT:
        return connectError(osErrno);
    case CURLE_COULDNT_RESOLVE_HOST:
        return urlError(code::kCannotFindHost, "A server with that hostname could not be found.");
    case CURLE_URL_MALFORMAT:
        return urlError(code::kBadUrl, "unsupported URL");
    case CURLE_UNSUPPORTED_PROTOCOL:
        return urlError(code::kUnsupportedUrl, "unsupported URL");
    case CURLE_GOT_NOTHING:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    // A transfer that got nothing, failed to send or receive, or was cut off partway reads as a
    // lost connection.
    case CURLE_PARTIAL_FILE:
        return urlError(code::kConnectionLost, "The network connection was lost.");
    case CURLE_TOO_MANY_REDIRECTS:
        return urlError(code::kTooManyRedirects, "too many HTTP redirects");
    case CURLE_SSL_CONNECT_ERROR:
        return urlError(code::kSecureConnectionFailed, "An SSL error has occurred and a secure connection to the server cannot be made.");
    case CURLE_PEER_FAILED_VERIFICATION:
        return urlError(code::kServerCertificateUntrusted, "The certificate for this server is invalid.");
    case CURLE_FILESIZE_EXCEEDED:
        return urlError(code::kDataLengthExceedsMaximum, "resource exceeds maximum size");
    case CURLE_ABORTED_BY_CALLBACK:
        return urlError(code::kCancelled, "cancelled");
    default:
        // libcurl's own words are kept only for unmapped results, and only when they are not
        // empty.
        return urlError(code::kUnknown, detail.empty() ? "unknown error" : detail);
    }
}

Error statusError(int httpStatus)
{
    // Example: 404 gives "Request failed: not found (404)", with 404 kept in httpStatus.
    return Error{code::kBadServerResponse, kResponseErrorDomain,
                 "Request failed: " + statusText(httpStatus) + " (" + std::to_string(httpStatus) + ")", httpStatus};
}

Error contentTypeError(const std::string& contentType, int httpStatus)
{
    return Error{code::kCannotDecodeContent, kResponseErrorDomain,
                 "Request failed: unacceptable content-type: " + contentType, httpStatus};
}

Error notJsonError(int httpStatus)
{
    return Error{code::kPropertyListReadCorrupt, kCocoaErrorDomain,
                 "The data couldn't be read because it isn't in the correct format.", httpStatus};
}

bool suggestsNoNetwork(const Error& error)
{
    // Only a host that could not be found and an offline machine count; a timeout or a refused
    // connection may be one server's doing.
    return error.domain == kUrlErrorDomain
           && (error.code == code::kCannotFindHost || error.code == code::kNotConnectedToInternet);
}

} // namespace net
