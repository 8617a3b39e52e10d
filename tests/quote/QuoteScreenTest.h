#pragma once

#include "platform/core/Value.h"
#include "platform/ui/TableView.h"
#include "tests/support/AppSession.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace quotetest {

// What the tests of the quote list and of the quote detail share: the app,
// the coverages handed to the screen, the wait for its answers, and a row
// of its table brought into view.
class QuoteScreenTest : public testing::Test {
protected:
    // The answers in, and the spinner gone.
    void answered();

    // The table of the screen on top.
    virtual ui::TableView& table() = 0;

    // The row's cell, scrolled into view; throws with the picture when the
    // row shows no cell of that kind.
    template <typename Cell>
    Cell& row(int section, int index)
    {
        app.scrollToRow(table(), {section, index});
        auto* cell = dynamic_cast<Cell*>(table().cellForRowAtIndexPath({section, index}));
        if (!cell) {
            throw std::runtime_error("no row " + std::to_string(index) + " in " + std::to_string(section) + "\n" +
                                     app.describe());
        }
        return *cell;
    }

    apptest::AppSession app;
    core::ListPtr coverages;
};

} // namespace quotetest
