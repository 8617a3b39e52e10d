// Opening the demo activity page: parsed, its scripts run, the app's
// functions installed and the screen's first call made, as the web view
// does once a page has come. "in the app" is how pages used to be opened,
// parser and script engine inside the app's own process; "page process"
// is how they are now, in a page process of their own, taken from the one
// started ahead as the web view takes it. Aim: the page process opens a
// page at most 50 ms slower.

#include "platform/core/Owner.h"
#include "platform/web/ScriptContext.h"
#include "platform/web/page/HtmlParser.h"
#include "platform/web/page/ScriptEngine.h"
#include "platform/web/shared/HtmlDocument.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

constexpr const char* kAddress = "http://127.0.0.1:8080/activity/spring.html";
const char* const kFunctions[] = {"loginArea", "shareFunc", "insruanceDetail", "showShopGood", "orderPay",
                                  "callPhone", "closeWin",  "isApp",           "isToken",      "getOrderID"};

std::string demoPage()
{
    std::ifstream file(ZENTIVO_DEMO_PAGE);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

void inTheApp(benchmark::State& state)
{
    const std::string html = demoPage();
    for (auto _ : state) {
        const web::HtmlDocument document = web::parseHtml(html, kAddress);
        web::ScriptEngine engine;
        for (const auto& script : document.scripts()) {
            benchmark::DoNotOptimize(engine.evaluate(script.text));
        }
        for (const char* name : kFunctions) {
            engine.setGlobalFunction(name, [](const std::vector<core::Value>&) { return core::Value("1"); });
        }
        benchmark::DoNotOptimize(engine.evaluate("typeof isActivity === 'function' && isActivity('1'); document"));
    }
}

void inAPageProcess(benchmark::State& state)
{
    const std::string html = demoPage();
    for (auto _ : state) {
        state.PauseTiming();
        // The page before this one was read a while ago: the process started
        // ahead has had the time to start, as it has between two pages.
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        state.ResumeTiming();
        web::ScriptPage page;
        page.address = kAddress;
        web::ScriptContext context(page);
        const auto document = context.load(html);
        for (const auto& script : document->scripts()) {
            benchmark::DoNotOptimize(context.runPageScript(script.text));
        }
        for (const char* name : kFunctions) {
            context.setFunction(name, core::Owner::none(),
                                [](const std::vector<core::Value>&) { return core::Value("1"); });
        }
        benchmark::DoNotOptimize(context.evaluateScript("typeof isActivity === 'function' && isActivity('1')"));
    }
}

} // namespace

BENCHMARK(inTheApp)->Name("open the demo page/in the app")->Unit(benchmark::kMillisecond);
BENCHMARK(inAPageProcess)->Name("open the demo page/page process")->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK_MAIN();
