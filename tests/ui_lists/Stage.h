#pragma once

#include "platform/core/Clock.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace liststest {

// What the tests of lists, pickers, images and web pages stand on: the
// virtual clock on the main run loop, a home folder of their own (fresh
// user defaults), and a 375x667 window showing one plain screen whose view
// the test fills as a screen of the app would.
class Stage : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    [[nodiscard]] ui::View& screenView() const { return *screen->view(); }
    // Adds the view to the screen and returns it.
    template <typename V>
    std::shared_ptr<V> place(std::shared_ptr<V> view)
    {
        screenView().addSubview(view);
        return view;
    }
    void advance(core::Millis ms);
    // A finger's tap on the middle of the view, through the window.
    bool tap(const ui::View& view);
    // A tap at a point of the view.
    bool tapAt(const ui::View& view, ui::Point point);
    // Runs the main loop until the condition holds, waiting at most a few
    // seconds of real time for answers from other threads.
    bool waitFor(const std::function<bool()>& condition);
    // What a person sees.
    [[nodiscard]] std::string screenText() const;
    // "商品0", "商品1"...: `count` texts of prefix, number and suffix, the
    // numbers from `first` by `step`.
    [[nodiscard]] static std::vector<std::string> numbered(const std::string& prefix, int count, int first = 0,
                                                           int step = 1, const std::string& suffix = {});
    // A restart of the app as far as the stores go: they read their files again.
    static void restartStores();

    std::shared_ptr<core::VirtualClock> clock;
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::ViewController> screen;

private:
    std::filesystem::path home_;
};

} // namespace liststest
