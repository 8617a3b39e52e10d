/*
 * Drives a quote screen's coverage chooser through a uitest::Driver, fetching the screen's parts
 * through the Parts callback inside each step. Every wheel step follows the same order: tap what
 * opens the wheel, advance kSlideMs so it slides in, turn it, tap "完成", then advance kSlideMs
 * again so it slides out before the next step. The free functions build three scripted catalogue
 * failures for a path and run one of them by setting the network's reach and pulling the table
 * down.
 */
#include "tests/quote/CoverageSteps.h"

#include "platform/net/Reachability.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace quotetest {

CoverageSteps::CoverageSteps(uitest::Driver& app, Parts parts) : app_(app), parts_(std::move(parts)) {}

ZQCheXianTypeCell& CoverageSteps::row(int index)
{
    // The form is fetched again on every call, so the row comes from the table that is on screen
    // now.
    const CoverageForm form = parts_();
    app_.scrollToRow(form.table, {form.section, index});
    auto* cell = dynamic_cast<ZQCheXianTypeCell*>(form.table.cellForRowAtIndexPath({form.section, index}));
    if (!cell) {
        throw std::runtime_error("no coverage row " + std::to_string(index) + "\n" + app_.describe());
    }
    return *cell;
}

std::vector<std::string> CoverageSteps::rowNames()
{
    const CoverageForm form = parts_();
    std::vector<std::string> names;
    // The row count is read on every pass, and each row(i) scrolls that row into view, so rows
    // lower down get cells too.
    for (int i = 0; i < form.table.numberOfRowsInSection(form.section); ++i) {
        names.push_back(row(i).typeLB()->text());
    }
    return names;
}

// Both the option wheel and the city wheel are read through the chooser's single picker view.
ui::PickerView& CoverageSteps::wheel() { return *parts_().chooser.pickerView(); }

void CoverageSteps::pickOption(int index, int option)
{
    // The row's price button is what opens its option wheel.
    app_.tap(*row(index).priceBtn());
    finishWheel(option);
}

void CoverageSteps::pickCity(int city)
{
    app_.tap(parts_().cityBtn);
    finishWheel(city);
}

std::vector<std::string> CoverageSteps::cityChoices()
{
    app_.tap(parts_().cityBtn);
    // The wheel is given time to slide in before its titles are read; it is left open, and
    // finishWheel can close it later.
    app_.advance(kSlideMs);
    std::vector<std::string> cities;
    auto& shown = wheel();
    for (int row = 0; row < shown.numberOfRowsInComponent(0); ++row) {
        cities.push_back(shown.titleForRow(row, 0));
    }
    return cities;
}

void CoverageSteps::finishWheel(int wheelRow)
{
    app_.advance(kSlideMs);
    // ASSERT_TRUE in a void helper returns only from finishWheel, so a failed turn skips the Done
    // tap but the calling test goes on.
    ASSERT_TRUE(app_.turnWheel(wheel(), 0, wheelRow));
    ASSERT_TRUE(app_.tapToolbarItem("完成"));
    app_.advance(kSlideMs);
}

void CoverageSteps::typePrice(const std::string& price)
{
    auto& field = parts_().priceField;
    // Emptying the field first makes the typed price replace the old one instead of being appended
    // to it.
    field.setText("");
    app_.typeInto(field, price);
    app_.pressReturn();
    app_.advance(kSlideMs);
}

std::vector<CatalogueFailure> catalogueFailures(const std::string& path)
{
    // The same answer, a 500 plain-text reply, serves both "server down" and "offline"; only the
    // reach flag set in pullDownInto tells the two apart and picks the expected toast.
    const auto down = [path](apptest::AppDriver& app) { app.answerRaw(path, {500, "text/plain", "down", 0}); };
    return {
        {"refused",
         [path](apptest::AppDriver& app) { app.answer(path, R"({"flag":0,"msg":"险种加载失败","data":null})"); }, true,
         "险种加载失败"},
        {"server down", down, true, "请求失败..."},
        {"offline", down, false, "请检查网络..."},
    };
}

void pullDownInto(apptest::AppDriver& app, ui::TableView& table, const CatalogueFailure& failure)
{
    failure.answer(app);
    // The reach is set before the pull, so the status is in place when the failed answer arrives.
    net::Reachability::shared().setStatusForTesting(failure.reachable ? net::ReachabilityStatus::ViaWiFi
                                                                      : net::ReachabilityStatus::NotReachable);
    ASSERT_TRUE(app.pullToRefresh(table));
    app.waitForAnswers();
}

} // namespace quotetest
