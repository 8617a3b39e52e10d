// How much the answer mapping costs over reading the JSON alone, and over
// assigning the same fields by hand, for a quote list of twelve insurers.

#include "api/endpoints/ZQInsurQuoteHttp.h"
#include "platform/core/Json.h"
#include "platform/core/PropertyList.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#ifndef ZENTIVO_QUOTE_FIXTURE
// The fixture's path, which the build can set with a -D definition; otherwise this file name is
// used.
#define ZENTIVO_QUOTE_FIXTURE "insurance-quote.json"
#endif

namespace {

const std::string& quoteText()
{
    // The file is read once, on the first call, so no benchmark iteration times the file read; an
    // unreadable file gives the text "{}", whose top level has no "data".
    static const std::string text = core::readFile(ZENTIVO_QUOTE_FIXTURE).value_or("{}");
    return text;
}

// The same answer, assigned field by field into plain structures.
struct Detail {
    std::string InsuranceID, Price;
};
struct Company {
    std::string InsuranceCompany, InsuranceCompanyID, IsDiscount, IsGift, IsRebate, Star, RebatePercent, Perporty1,
        Perporty2, Perporty3, Price, Ratio, MarketPrice;
    std::vector<Detail> details;
};
struct OwnItem {
    std::string InsuranceID, Name, Price, ProductID, Category, Description, OriginPrice, RebatePercent, InsuranceName;
};
struct Quote {
    std::string oakCompany, oakRebate, oakP1, oakP2, oakP3;
    std::vector<OwnItem> items;
    std::vector<Company> companies;
};

// A text value is taken as it is, and any other value by its string form, so the answer's numbers
// land here as strings too.
std::string text(const core::Dictionary& d, const char* key)
{
    const core::Value& v = d.get(key);
    return v.isText() ? v.text() : v.stringValue();
}

// Expects the fixture's shape: "data" is a dictionary whose "OakInsurance" dictionary holds an
// "Insurance" list, and whose "InsuranceCompany" list holds dictionaries that each have a
// "PriceDetail" list.
Quote assignByHand(const core::Value& data)
{
    Quote quote;
    const auto& d = *data.dictionary();
    const auto& oak = *d.get("OakInsurance").dictionary();
    quote.oakCompany = text(oak, "InsuranceCompany");
    quote.oakRebate = text(oak, "RebatePercent");
    quote.oakP1 = text(oak, "Perporty1");
    quote.oakP2 = text(oak, "Perporty2");
    quote.oakP3 = text(oak, "Perporty3");
    for (const auto& item : *oak.get("Insurance").list()) {
        const auto& i = *item.dictionary();
        quote.items.push_back({text(i, "InsuranceID"), text(i, "Name"), text(i, "Price"), text(i, "ProductID"),
                               text(i, "Category"), text(i, "Description"), text(i, "OriginPrice"),
                               text(i, "RebatePercent"), text(i, "InsuranceName")});
    }
    for (const auto& item : *d.get("InsuranceCompany").list()) {
        const auto& c = *item.dictionary();
        // The braces follow Company's field order; the last {} is the empty details list, filled
        // below.
        Company company{text(c, "InsuranceCompany"), text(c, "InsuranceCompanyID"), text(c, "IsDiscount"),
                        text(c, "IsGift"), text(c, "IsRebate"), text(c, "Star"), text(c, "RebatePercent"),
                        text(c, "Perporty1"), text(c, "Perporty2"), text(c, "Perporty3"), text(c, "Price"),
                        text(c, "Ratio"), text(c, "MarketPrice"), {}};
        for (const auto& detail : *c.get("PriceDetail").list()) {
            const auto& p = *detail.dictionary();
            company.details.push_back({text(p, "InsuranceID"), text(p, "Price")});
        }
        // Moved in, so the details vector is not copied.
        quote.companies.push_back(std::move(company));
    }
    return quote;
}

// Parses outside the timed loops, so MapOnly and AssignByHand time only the mapping or assignment.
core::Value parsedData()
{
    return core::parseJson(quoteText())->dictionary()->get("data");
}

void ParseOnly(benchmark::State& state)
{
    for (auto _ : state) {
        auto value = core::parseJson(quoteText());
        benchmark::DoNotOptimize(value);
    }
}

void ParseAndMap(benchmark::State& state)
{
    for (auto _ : state) {
        auto value = core::parseJson(quoteText());
        auto answer = ZQInsurQuoteData::create();
        // Maps the same "data" member that MapOnly maps, so this run's time minus ParseOnly's is
        // the mapping's cost.
        answer->setModelFromValue(value->dictionary()->get("data"));
        benchmark::DoNotOptimize(answer);
    }
}

void MapOnly(benchmark::State& state)
{
    const core::Value data = parsedData();
    for (auto _ : state) {
        auto answer = ZQInsurQuoteData::create();
        answer->setModelFromValue(data);
        benchmark::DoNotOptimize(answer);
    }
}

void AssignByHand(benchmark::State& state)
{
    const core::Value data = parsedData();
    for (auto _ : state) {
        auto quote = assignByHand(data);
        benchmark::DoNotOptimize(quote);
    }
}

BENCHMARK(ParseOnly);
BENCHMARK(ParseAndMap);
BENCHMARK(MapOnly);
BENCHMARK(AssignByHand);

// Keeps each benchmark's time per iteration so the ratios can be printed.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // The console output comes first; each run's adjusted real time is then kept under its name,
    // and a later run of the same name replaces it.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs) {
            times[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
    }
    std::map<std::string, double> times;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto& t = reporter.times;
    // Ratios are printed only when all four ran (a benchmark filter can leave some out), since
    // operator[] would otherwise add a zero time; for example, 1.2 ms for ParseAndMap over 1.0 ms
    // for ParseOnly prints 1.20.
    if (t.count("ParseOnly") && t.count("ParseAndMap") && t.count("MapOnly") && t.count("AssignByHand")) {
        std::printf("parse and map / parse alone:   %.2f (aim: at most 1.30)\n", t["ParseAndMap"] / t["ParseOnly"]);
        std::printf("map / hand-written assignment: %.2f (aim: at most 1.50)\n", t["MapOnly"] / t["AssignByHand"]);
    }
    benchmark::Shutdown();
    // The aims are only printed: the exit status is 0 whichever way the ratios fall.
    return 0;
}
