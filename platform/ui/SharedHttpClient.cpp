/*
 * Returns the installed client when one is set, else a function-local client made on first need
 * and kept for the process.
 */
#include "platform/ui/SharedHttpClient.h"

namespace ui {

namespace {

// Not owned: whoever installs it must keep it alive until it is replaced or set back to null.
net::HttpClient* installed = nullptr;

} // namespace

net::HttpClient& sharedHttpClient()
{
    if (installed) {
        return *installed;
    }
    static net::HttpClient own;
    return own;
}

void setSharedHttpClient(net::HttpClient* client) { installed = client; }

} // namespace ui
