// Hostile "tq" links: any address a page's link leads to, followed in the
// in-app web page inside a navigation controller, so a command opens its
// screen as it would on the phone (the screens wait unshown). A page a
// link loads is asked of the address the settings give (the demo
// service's by default): fuzz with no service listening there. The app's
// client of the service goes with the input, its requests still in flight
// dropped and its transfer thread joined, so that no request of one input
// is let go in the next (libFuzzer then finds each input's allocations
// even, and looks for a leak only where one may be).

#include "api/ZQAFHttpClient.h"
#include "app/launch/ZentivoApp.h"
#include "fuzz/QuietStage.h"
#include "mall/ZQWebViewCtrl.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/NavigationController.h"
#include "platform/web/WebView.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    ZentivoApp::registerAll();
    return 0;
}

namespace {

// Follows the link in a fresh in-app web page, and runs what it posted.
void follow(const std::string& url)
{
    const auto page = std::make_shared<ZQWebViewCtrl>();
    page->setBankPayment(!url.empty() && url.back() == '!');
    const auto navigation = std::make_shared<ui::NavigationController>(page);
    static_cast<void>(page->view());
    if (auto* webView = page->webView()) {
        static_cast<void>(
            page->shouldStartLoadWithRequest(*webView, web::UrlRequest{url}, web::NavigationType::LinkClicked));
    }
    core::RunLoop::main().runUntilIdle();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    fuzz::QuietStage stage;
    const std::string url(reinterpret_cast<const char*>(bytes), size);
    if (const auto command = ZQWebViewCtrl::commandOf(url)) {
        static_cast<void>(command->arguments.size());
    }
    follow(url);
    ZQAFHttpClient::resetSharedClient();
    return 0;
}
