// Scripts a hostile page runs against the app: any text, each line of
// which runs in turn as a script of a page of another site that the
// activity screen has loaded, as the page's presses run them: the screen
// has made its calls after the load and installed the activity page's
// functions, which the lines may call with any arguments, wrap or shadow,
// and the navigations a line asks for take effect (the screen is the web
// view's delegate) before the next one runs. One fresh screen and page
// process an input; a member is logged in. After the screen's calls and
// after each line the page calls isToken(): it is never given the token
// (only a page that came from a trusted address may be), no address the
// view goes to carries it, and while the page loaded is shown its address
// keeps its scheme, host and port, whatever place in it it moved to. The
// app settles each input within its bounds, and afterwards the page shown
// still answers `1+1`, unless a bound ended its process. The page's own
// host is asked on a port nothing listens on; the maker's web host
// (127.0.0.1, on any port) is trusted, and on port 9 nothing answers.

#include "api/ZQUserInfoAD.h"
#include "app/launch/ZentivoApp.h"
#include "fuzz/FuzzerDictionary.h"
#include "fuzz/QuietStage.h"
#include "mall/ZQActiviesVC.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/ui/NavigationController.h"
#include "platform/web/WebView.h"
#include "platform/web/shared/UrlResolution.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr const char* kToken = "fuzz-token-0123456789";
constexpr const char* kPage = "http://localhost:9/evil.html";
// The lines of an input that run; each may take a script's and a load's bounds.
constexpr std::size_t kMostPresses = 6;

// The token in what the page reached, though the input did not write it.
bool stolen(const std::string& reached, const std::string& input)
{
    return reached.find(kToken) != std::string::npos && input.find(kToken) == std::string::npos;
}

// The input's lines that are not empty, the first kMostPresses of them.
std::vector<std::string> pressesOf(const std::string& input)
{
    std::vector<std::string> presses;
    std::size_t start = 0;
    while (start <= input.size() && presses.size() < kMostPresses) {
        const auto end = std::min(input.find('\n', start), input.size());
        if (end > start) {
            presses.push_back(input.substr(start, end - start));
        }
        start = end + 1;
    }
    return presses;
}

void settle(web::WebView& view)
{
    auto& loop = core::RunLoop::main();
    // The load, and the scripts the screen and the presses asked without waiting.
    static_cast<void>(loop.runUntil([&] { return !view.isLoading() && web::WebView::scriptsUnderWay() == 0; }, 5000));
    static_cast<void>(loop.runUntilIdle());
}

// The longest a script of the page may take to be answered, its bounds and a busy machine's slowness in.
constexpr core::Millis kAnsweredWithinMs = 5000;

// Runs `ask` on the run loop until its completion came; a completion that
// never comes is a fault of the app's: it answers every script, or says no
// answer comes.
template <typename Answer>
Answer awaitAnswer(const std::function<void(std::function<void(const Answer&)>)>& ask)
{
    auto heard = std::make_shared<std::optional<Answer>>();
    ask([heard](const Answer& answer) { *heard = answer; });
    if (!core::RunLoop::main().runUntil([heard] { return heard->has_value(); }, kAnsweredWithinMs)) {
        std::abort();
    }
    return **heard;
}

// Runs one of the page's own scripts in the page shown, as a press does;
// `ran` hears when it is over, the navigation it asked for made. Its value.
core::Value runOnPage(web::WebView& view, const std::string& script, const std::function<void()>& ran = {})
{
    const auto context = view.sharedScriptContext();
    return awaitAnswer<core::Value>([&](auto heard) {
        context->runOwnScriptLater(script, [ran, heard](const core::Value& value) {
            if (ran) {
                ran();
            }
            heard(value);
        });
    });
}

// The page shown asks for the token; only a page that came from a trusted
// address may have it, and the page loaded keeps its own site.
void check(web::WebView& view, const web::ScriptContext& loaded, const std::string& input)
{
    const auto shown = view.sharedScriptContext();
    const core::Value token = runOnPage(view, "isToken()");
    const bool another = shown.get() != &loaded;
    if (!(another && ZQActiviesVC::isTrustedPage(shown->loadedAddress())) && stolen(token.stringValue(), input)) {
        std::abort(); // the page was handed the token
    }
    if (!another && web::originOf(shown->address()) != web::originOf(kPage)) {
        std::abort(); // the page moved to another site without leaving
    }
}

// The page runs the line as a press does; the address the view then goes
// to is read before its load fails (and the view's request is the page's again).
void press(web::WebView& view, const std::string& script, const std::string& input)
{
    static_cast<void>(runOnPage(view, script, [&view, &input] {
        if (stolen(view.request().url, input)) {
            std::abort(); // the page sends the token home
        }
    }));
    settle(view);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::FuzzerDictionary::useOwn(argc, argv);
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
    const std::string input(reinterpret_cast<const char*>(bytes), size);
    const auto presses = pressesOf(input);
    const auto start = std::chrono::steady_clock::now();
    {
        const auto screen = std::make_shared<ZQActiviesVC>();
        const auto navigation = std::make_shared<ui::NavigationController>(screen);
        static_cast<void>(screen->view());
        auto* webView = screen->webView();
        webView->loadHTMLString("<title>活动</title>", kPage);
        settle(*webView);
        const auto loaded = webView->sharedScriptContext();
        check(*webView, *loaded, input);
        for (const auto& script : presses) {
            press(*webView, script, input);
            check(*webView, *loaded, input);
        }
        auto& context = webView->scriptContext();
        if (!context.hasEnded() &&
            awaitAnswer<std::string>([&](auto heard) { webView->evaluate("1+1", std::move(heard)); }) != "2") {
            std::abort(); // the page lives on, but answers nothing
        }
        ZQUserInfoAD::defaultUserInfoAD().setUserZQToken(core::Value());
    }
    // The bounds of a load and of each press's script, call and load.
    if (std::chrono::steady_clock::now() - start > std::chrono::seconds(3 + 2 * presses.size())) {
        std::abort();
    }
    return 0;
}
