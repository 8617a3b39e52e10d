// Scripts a hostile page runs against the app's functions, in a page
// process under its bounds: any text, run as the page's own script in a
// page of another site, with the activity page's functions installed. The
// page must never be handed the token, whatever it does with the functions
// (calls with any arguments, setters, replacing the globals), and the app
// must answer each script within its deadline: a page that runs out of
// time or memory loses its own process, and the next script gets a new one.

#include "platform/core/Owner.h"
#include "platform/web/ScriptContext.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr const char* kToken = "fuzz-token-0123456789";

web::PageLimits bounds()
{
    web::PageLimits limits;
    limits.memoryBytes = std::size_t{256} << 20;
    limits.processorSeconds = 5;
    limits.scriptDeadline = std::chrono::milliseconds(500);
    limits.loadDeadline = std::chrono::milliseconds(1000);
    return limits;
}

// The script running now: a script that writes the token itself has not
// read it from the app.
std::string running;

std::unique_ptr<web::ScriptContext> makePage()
{
    web::ScriptPage page;
    page.address = "http://localhost:8080/evil.html";
    page.navigate = [](const std::string& url) {
        if (url.find(kToken) != std::string::npos && running.find(kToken) == std::string::npos) {
            std::abort(); // the page sends the token home
        }
    };
    auto context =
        std::make_unique<web::ScriptContext>(page, web::ScriptLimits{std::chrono::milliseconds(200)}, bounds());
    context->setExceptionHandler([](web::ScriptContext&, const web::ScriptException&) {});
    // As the activity page decides: only a trusted page reads the token.
    for (const char* name : {"isToken", "getOrderID", "loginArea", "isApp", "shareFunc", "closeWin"}) {
        auto* self = context.get();
        context->setFunction(name, core::Owner::none(), [self](const std::vector<core::Value>&) {
            return core::Value(self->address().starts_with("http://127.0.0.1") ? kToken : "undefined");
        });
    }
    return context;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    static std::unique_ptr<web::ScriptContext> page;
    if (!page || page->hasEnded()) {
        page = makePage();
    }
    running.assign(reinterpret_cast<const char*>(bytes), size);
    const auto start = std::chrono::steady_clock::now();
    const core::Value value = page->runPageScript(running + "\n;String(typeof isToken === 'function' && isToken())");
    if (value.isText() && value.text().find(kToken) != std::string::npos && running.find(kToken) == std::string::npos) {
        std::abort();
    }
    // The deadline, and the time to end a process that overran it.
    if (std::chrono::steady_clock::now() - start > std::chrono::seconds(2)) {
        std::abort();
    }
    return 0;
}
