#pragma once

#include "platform/ui/ViewController.h"

#include <functional>
#include <memory>
#include <string>

class ZQFirstTabRoot;
class ZQOrderShowData;

// The screens that the start-up and the push road open. They belong to the
// screens layer (quote/, order/, account/, mall/), which the shell never
// includes; the app's launch wiring (app/launch) fills these in before the
// delegate launches. These are the only such hooks: screens of the layer
// open each other directly.
//
// Read them through the make... operations: a hook left empty fails
// loudly (std::logic_error naming it) instead of opening nothing.
struct ZQAppScreens {
    std::function<std::shared_ptr<ZQFirstTabRoot>()> firstTabRoot;
    // The service mall and the "我的" tab, each made with its plain initialiser.
    std::function<ui::ViewControllerPtr()> mallTabRoot;
    std::function<ui::ViewControllerPtr()> mineTabRoot;
    // The in-app web page for a pushed address, shareable, whose back arrow
    // closes the presentation.
    std::function<ui::ViewControllerPtr(const std::string& url)> pushWebPage;
    // The screen the order routing chooses for an order lookup's answer,
    // opened for the order id, whose back arrow closes the presentation;
    // null when the answer calls for none.
    std::function<ui::ViewControllerPtr(const ZQOrderShowData& answer, const std::string& safeOrderID)>
        pushOrderScreen;

    [[nodiscard]] static ZQAppScreens& current();

    [[nodiscard]] std::shared_ptr<ZQFirstTabRoot> makeFirstTabRoot() const;
    [[nodiscard]] ui::ViewControllerPtr makeMallTabRoot() const;
    [[nodiscard]] ui::ViewControllerPtr makeMineTabRoot() const;
    [[nodiscard]] ui::ViewControllerPtr makePushWebPage(const std::string& url) const;
    [[nodiscard]] ui::ViewControllerPtr makePushOrderScreen(const ZQOrderShowData& answer,
                                                            const std::string& safeOrderID) const;
};
