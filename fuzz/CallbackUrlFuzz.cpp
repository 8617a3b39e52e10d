// Hostile call-back URLs: the first line names the calling app, the rest is
// the URL, handed to the application delegate as the phone hands it over.
// The URL's text also goes through every percent coding the app uses, and
// what one coding writes must read back.

#include "app/launch/ZentivoApp.h"
#include "fuzz/QuietStage.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Url.h"
#include "platform/ui/Application.h"
#include "shell/AppDelegate.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace {

void check(bool holds)
{
    if (!holds) {
        std::abort();
    }
}

void codeAndDecode(std::string_view text)
{
    const core::Url url = core::Url::parse(text);
    static_cast<void>(url.queryItems());
    static_cast<void>(core::Url::isWebAddress(text));
    check(core::percentUnescape(core::percentEscape(text)) == text);
    const std::string escaped = core::escapeForUrl(text);
    check(core::escapeForUrl(escaped) == escaped);
    if (const auto decoded = core::percentDecode(text)) {
        check(core::percentDecode(core::percentEscape(*decoded)) == decoded);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    ZentivoApp::registerAll();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    fuzz::QuietStage stage;
    const std::string_view input(reinterpret_cast<const char*>(bytes), size);
    const auto lineEnd = input.find('\n');
    const std::string source(lineEnd == std::string_view::npos ? std::string_view() : input.substr(0, lineEnd));
    const std::string url(lineEnd == std::string_view::npos ? input : input.substr(lineEnd + 1));
    codeAndDecode(url);
    const auto delegate = std::make_shared<AppDelegate>();
    static_cast<void>(delegate->openURL(ui::Application::shared(), url, source, {}));
    core::RunLoop::main().runUntilIdle();
    return 0;
}
