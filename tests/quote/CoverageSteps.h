#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "quote/ZQCheXianTypeCell.h"
#include "quote/ZQCoverageChooser.h"
#include "tests/support/AppDriver.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quotetest {

// The parts of a screen that carries the coverage chooser and the quote
// form, as the steps reach them.
struct CoverageForm {
    ui::TableView& table;
    // The table's section of the coverages.
    int section;
    ZQCoverageChooser& chooser;
    ui::Button& cityBtn;
    ui::TextField& priceField;
};

// What a person does with the coverage chooser of a quote screen: reads
// its rows, picks options and the city on the wheel, types the price. The
// screen's parts are asked for at every step, so a screen made again (after
// a restart) is the one driven.
class CoverageSteps {
public:
    using Parts = std::function<CoverageForm()>;

    // Each step animates the wheel this long.
    static constexpr core::Millis kSlideMs = 300;

    CoverageSteps(uitest::Driver& app, Parts parts);

    // The coverage row, scrolled into view; throws with the window's
    // picture when it shows no such row.
    [[nodiscard]] ZQCheXianTypeCell& row(int index);
    // The names of the rows the table has, each scrolled into view.
    [[nodiscard]] std::vector<std::string> rowNames();
    [[nodiscard]] ui::PickerView& wheel();
    // Opens the row's option wheel, turns it to the option and taps Done.
    void pickOption(int index, int option);
    // The same with the city button and a city.
    void pickCity(int city);
    // Opens the city wheel and gives the cities it offers, leaving it open.
    [[nodiscard]] std::vector<std::string> cityChoices();
    // Turns the wheel that is open to the row and taps Done.
    void finishWheel(int wheelRow);
    // Types the price into the emptied field and presses return.
    void typePrice(const std::string& price);

private:
    uitest::Driver& app_;
    Parts parts_;
};

// One way the catalogue request of a quote screen fails, and the toast it
// shows (none: it shows nothing).
struct CatalogueFailure {
    std::string what;
    std::function<void(apptest::AppDriver&)> answer;
    bool reachable = true;
    std::optional<std::string> toast;
};

// The catalogue at the path refused with its own message, answered by a
// server that is down, and the same while the network is unreachable.
[[nodiscard]] std::vector<CatalogueFailure> catalogueFailures(const std::string& path);
// Scripts the failure, sets the network's reach and pulls the table down;
// returns once the request is answered.
void pullDownInto(apptest::AppDriver& app, ui::TableView& table, const CatalogueFailure& failure);

} // namespace quotetest
