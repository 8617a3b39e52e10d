/*
 * Checks that net::transferError turns a libcurl result plus an OS errno into an error in the
 * NSURLErrorDomain with a fixed code and a non-empty message. It also checks that
 * suggestsNoNetwork answers true only for the rows marked so.
 */
#include "platform/net/Error.h"

#include <cerrno>
#include <curl/curl.h>
#include <gtest/gtest.h>

namespace {

TEST(TransferErrorTest, MapsLibcurlResultsToUrlErrors)
{
    struct Case {
        CURLcode curl;
        long osErrno;
        long code;
        bool noNetwork;
    };
    // CURLE_COULDNT_CONNECT appears twice: the errno alone decides whether the result is -1004 or
    // -1009, and whether it suggests no network.
    const Case cases[] = {
        {CURLE_OPERATION_TIMEDOUT, 0, -1001, false},
        {CURLE_COULDNT_CONNECT, ECONNREFUSED, -1004, false},
        {CURLE_COULDNT_CONNECT, ENETUNREACH, -1009, true},
        {CURLE_COULDNT_RESOLVE_HOST, 0, -1003, true},
        {CURLE_GOT_NOTHING, 0, -1005, false},
        {CURLE_UNSUPPORTED_PROTOCOL, 0, -1002, false},
        {CURLE_WRITE_ERROR, 0, -1, false},
    };
    for (const auto& c : cases) {
        // Labels each row with libcurl's own text for the result, so a failing row can be found in
        // the output.
        SCOPED_TRACE(curl_easy_strerror(c.curl));
        const net::Error error = net::transferError(c.curl, c.osErrno, "detail");
        EXPECT_EQ(error.code, c.code);
        EXPECT_EQ(error.domain, "NSURLErrorDomain");
        EXPECT_FALSE(error.message.empty());
        EXPECT_EQ(net::suggestsNoNetwork(error), c.noNetwork);
    }
}

} // namespace
