/*
 * Starts the fixture service on a loopback port and installs this stage's client as the shared
 * HTTP client for the test; teardown clears it before destroying the client.
 */
#include "tests/ui_lists/LoopbackStage.h"

#include "platform/net/Reachability.h"
#include "platform/ui/RemoteImageLoader.h"
#include "platform/ui/SharedHttpClient.h"

namespace liststest {

void LoopbackStage::SetUp()
{
    Stage::SetUp();
    ASSERT_TRUE(service.start());
    ui::setSharedHttpClient(client.get());
}

void LoopbackStage::TearDown()
{
    ui::setSharedHttpClient(nullptr);
    client.reset();
    net::Reachability::shared().resetForTesting();
    Stage::TearDown();
}

bool LoopbackStage::waitForTransfers()
{
    return app.runUntil(
        [&] { return client->pendingCount() == 0 && ui::RemoteImageLoader::shared().pendingCount() == 0; });
}

} // namespace liststest
