// Scripts a hostile page runs against the app: any text, run as the
// inline script of a page of another site shown by the activity screen
// (the screen is the web view's delegate, so the navigations the script
// asks for take effect, and the activity page's functions are installed),
// one fresh screen and page process an input. A member is logged in. The
// page must never be handed the token, whatever it does with the functions
// (calls with any arguments, setters, replacing the globals); the app must
// settle each input within its bounds; and afterwards the page shown must
// still answer `1+1`, unless a bound ended its process (and said so). Pages
// the script goes to are asked of a port nothing listens on.

#include "api/ZQUserInfoAD.h"
#include "app/launch/ZentivoApp.h"
#include "fuzz/QuietStage.h"
#include "mall/ZQActiviesVC.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/ui/NavigationController.h"
#include "platform/web/WebView.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr const char* kToken = "fuzz-token-0123456789";
constexpr const char* kPage = "http://localhost:9/evil.html";

// The token in what the page reached, though the script did not write it.
bool stolen(const std::string& reached, const std::string& script)
{
    return reached.find(kToken) != std::string::npos && script.find(kToken) == std::string::npos;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    ZentivoApp::registerAll();
    auto& settings = core::Settings::current();
    settings.pageMemoryMB = 256;
    settings.pageCpuSeconds = 5;
    settings.pageScriptDeadlineMs = 300;
    settings.pageLoadDeadlineMs = 1000;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    fuzz::QuietStage stage;
    ZQUserInfoAD::defaultUserInfoAD().setUserZQToken(core::Value(kToken));
    const std::string script(reinterpret_cast<const char*>(bytes), size);
    const auto start = std::chrono::steady_clock::now();
    {
        const auto screen = std::make_shared<ZQActiviesVC>();
        const auto navigation = std::make_shared<ui::NavigationController>(screen);
        static_cast<void>(screen->view());
        auto* webView = screen->webView();
        webView->loadHTMLString("<title>活动</title><script>" + script + "</script>", kPage);
        auto& loop = core::RunLoop::main();
        static_cast<void>(loop.runUntil([&] { return !webView->isLoading(); }, 5000));
        const std::string read =
            webView->stringByEvaluatingJavaScriptFromString("String(typeof isToken === 'function' && isToken())");
        static_cast<void>(loop.runUntil([&] { return !webView->isLoading(); }, 5000));
        if (stolen(read, script) || stolen(webView->request().url, script)) {
            std::abort(); // the page was handed the token, or sent it home
        }
        auto& context = webView->scriptContext();
        if (!context.hasEnded() && webView->stringByEvaluatingJavaScriptFromString("1+1") != "2") {
            std::abort(); // the page lives on, but answers nothing
        }
        ZQUserInfoAD::defaultUserInfoAD().setUserZQToken(core::Value());
    }
    // The bounds of two loads and two scripts, and the time to end a process.
    if (std::chrono::steady_clock::now() - start > std::chrono::seconds(6)) {
        std::abort();
    }
    return 0;
}
