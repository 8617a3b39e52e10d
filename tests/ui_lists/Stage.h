#pragma once

#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "tests/support/Driver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace liststest {

// What the tests of lists, pickers, pictures and web pages stand on: the
// driver's stage (virtual clock, own home folder) with one plain screen
// shown, whose view the test fills as a screen of the app would.
class Stage : public testing::Test {
protected:
    void SetUp() override;

    [[nodiscard]] ui::View& screenView() const { return *screen->view(); }
    // Adds the view to the screen and returns it.
    template <typename V>
    std::shared_ptr<V> place(std::shared_ptr<V> view)
    {
        screenView().addSubview(view);
        return view;
    }
    // A finger's tap at a point of the view (its own coordinates).
    bool tapAt(const ui::View& view, ui::Point point);
    // "商品0", "商品1"...: `count` texts of prefix, number and suffix, the
    // numbers from `first` by `step`.
    [[nodiscard]] static std::vector<std::string> numbered(const std::string& prefix, int count, int first = 0,
                                                           int step = 1, const std::string& suffix = {});
    // A restart of the app as far as the stores go: they read their files again.
    static void restartStores();

    uitest::Driver app;
    std::shared_ptr<ui::ViewController> screen = std::make_shared<ui::ViewController>();
};

} // namespace liststest
