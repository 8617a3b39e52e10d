#pragma once

#include "platform/net/HttpClient.h"

namespace ui {

// The HTTP client that remote images and web pages load through: the one
// the app installs (its shared client, not owned here), else the UI kit's
// own, made on first use.
[[nodiscard]] net::HttpClient& sharedHttpClient();
// Null goes back to the kit's own client.
void setSharedHttpClient(net::HttpClient* client);

} // namespace ui
