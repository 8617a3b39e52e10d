// Opening the demo activity page: parsed, its scripts run, the app's
// functions installed and the screen's first call made, as the web view
// does once a page has come; and ending it, as leaving the page does.
// "in the app" is how pages used to be opened, parser and script engine
// inside the app's own process. The others open it as the web view does
// now, in a page process of its own taken from the app's pool, the load and
// the page's scripts run as events of the main run loop: "spare ready" after
// the pause in which the pool starts the next process, "right after
// another" with no pause at all (the page may wait for its process to
// start). Ending a page kills its process; the pool collects it off the
// main thread. Aim: each at most 50 ms more than in the app.

#include "platform/core/Owner.h"
#include "platform/core/RunLoop.h"
#include "platform/web/PageProcessPool.h"
#include "platform/web/ScriptContext.h"
#include "platform/web/page/HtmlParser.h"
#include "platform/web/page/ScriptEngine.h"
#include "platform/web/shared/HtmlDocument.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

constexpr const char* kAddress = "http://127.0.0.1:8080/activity/spring.html";
const char* const kFunctions[] = {"loginArea", "shareFunc", "insruanceDetail", "showShopGood", "orderPay",
                                  "callPhone", "closeWin",  "isApp",           "isToken",      "getOrderID"};
// However busy the machine, a page opens within this.
constexpr core::Millis kOpenWithinMs = 30000;

std::string demoPage()
{
    std::ifstream file(ZENTIVO_DEMO_PAGE);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

struct InTheApp {
    std::unique_ptr<web::HtmlDocument> document;
    std::unique_ptr<web::ScriptEngine> engine;
};

InTheApp openInTheApp(const std::string& html)
{
    InTheApp page{std::make_unique<web::HtmlDocument>(web::parseHtml(html, kAddress)), std::make_unique<web::ScriptEngine>()};
    for (const auto& script : page.document->scripts()) {
        benchmark::DoNotOptimize(page.engine->evaluate(script.text));
    }
    for (const char* name : kFunctions) {
        page.engine->setGlobalFunction(name, [](const std::vector<core::Value>&) { return core::Value("1"); });
    }
    benchmark::DoNotOptimize(page.engine->evaluate("typeof isActivity === 'function' && isActivity('1'); document"));
    return page;
}

// Runs the page's scripts from `next` on, each without waiting, then `done`.
void runScripts(const std::shared_ptr<web::ScriptContext>& context,
                const std::shared_ptr<const web::HtmlDocument>& document, std::size_t next, bool& done)
{
    if (next == document->scripts().size() || context->hasEnded()) {
        done = true;
        return;
    }
    context->runPageScriptLater(document->scripts()[next].text, {},
                                [context, document, next, &done] { runScripts(context, document, next + 1, done); });
}

std::shared_ptr<web::ScriptContext> openInAPageProcess(const std::string& html)
{
    web::ScriptPage page;
    page.address = kAddress;
    auto context = std::make_shared<web::ScriptContext>(page);
    bool done = false;
    context->loadLater(html, [context, &done](std::shared_ptr<const web::HtmlDocument> document) {
        runScripts(context, document, 0, done);
    });
    if (!core::RunLoop::main().runUntil([&done] { return done; }, kOpenWithinMs) || context->hasEnded()) {
        throw std::runtime_error("the page did not open: " + context->endReason());
    }
    context->loadFinished();
    for (const char* name : kFunctions) {
        context->setFunction(name, core::Owner::none(),
                             [](const std::vector<core::Value>&) { return core::Value("1"); });
    }
    // The screen's first call, as a screen makes it (WebView::evaluate), answered on the run loop.
    bool called = false;
    context->evaluateLater("typeof isActivity === 'function' && isActivity('1')", [&called](const core::Value& value) {
        benchmark::DoNotOptimize(value);
        called = true;
    });
    if (!core::RunLoop::main().runUntil([&called] { return called; }, kOpenWithinMs) || context->hasEnded()) {
        throw std::runtime_error("the page did not answer the screen's call: " + context->endReason());
    }
    return context;
}

// The pool has started the next page's process and its engine has started,
// as between two pages a person opens.
void waitForTheSpare(web::PageProcessPool& pool)
{
    (void)core::RunLoop::main().runUntil([&pool] { return pool.hasSpare(); }, kOpenWithinMs);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
}

void openInTheAppBench(benchmark::State& state)
{
    const std::string html = demoPage();
    for (auto _ : state) {
        benchmark::DoNotOptimize(openInTheApp(html));
    }
}

void openWithASpareReady(benchmark::State& state)
{
    const std::string html = demoPage();
    web::PageProcessPool pool;
    pool.prepare(web::PageLimits::fromSettings(), {});
    for (auto _ : state) {
        state.PauseTiming();
        waitForTheSpare(pool);
        state.ResumeTiming();
        benchmark::DoNotOptimize(openInAPageProcess(html));
    }
}

void openRightAfterAnother(benchmark::State& state)
{
    const std::string html = demoPage();
    web::PageProcessPool pool;
    pool.prepare(web::PageLimits::fromSettings(), {});
    for (auto _ : state) {
        benchmark::DoNotOptimize(openInAPageProcess(html));
    }
}

void endInTheApp(benchmark::State& state)
{
    const std::string html = demoPage();
    for (auto _ : state) {
        state.PauseTiming();
        auto page = openInTheApp(html);
        state.ResumeTiming();
        page = {};
    }
}

void endAPageProcess(benchmark::State& state)
{
    const std::string html = demoPage();
    web::PageProcessPool pool;
    pool.prepare(web::PageLimits::fromSettings(), {});
    for (auto _ : state) {
        state.PauseTiming();
        waitForTheSpare(pool);
        auto context = openInAPageProcess(html);
        state.ResumeTiming();
        context.reset();
        core::RunLoop::main().runUntilIdle();
    }
}

} // namespace

BENCHMARK(openInTheAppBench)->Name("open a page/in the app")->Unit(benchmark::kMillisecond);
BENCHMARK(openWithASpareReady)->Name("open a page/spare ready")->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(openRightAfterAnother)
    ->Name("open a page/right after another")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40);
BENCHMARK(endInTheApp)->Name("end a page/in the app")->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(endAPageProcess)->Name("end a page/page process")->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK_MAIN();
