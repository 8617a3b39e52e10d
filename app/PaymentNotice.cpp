/*
 * Posts the notice and blocks the calling thread until the transfer ends: curl_easy_perform runs
 * it here, and the result callback fills `answer` before it is read.
 */
#include "app/PaymentNotice.h"

#include "platform/core/Settings.h"
#include "platform/net/Transfer.h"

#include <curl/curl.h>

std::string PaymentNotice::send(std::vector<net::FormField> fields)
{
    net::Request request;
    request.url = core::Settings::current().baseURL + "pay/notify";
    request.fields = std::move(fields);
    request.timeoutMs = kTimeoutMs;
    net::TransferResult answer;
    auto transfer =
        net::Transfer::post(request, 4096, [&answer](net::TransferResult result) { answer = std::move(result); });
    transfer->finish(curl_easy_perform(transfer->handle()));
    if (!answer.completed()) {
        return "the service did not answer (" + answer.detail + ")";
    }
    // Anything but status 200 with a body of exactly "success" counts as refused; at most 80 bytes
    // of the body are echoed.
    if (answer.status != 200 || answer.body != "success") {
        return "the service answered " + std::to_string(answer.status) + " \"" + answer.body.substr(0, 80) + "\"";
    }
    return {};
}
