#pragma once

#include "platform/ui/ViewController.h"

#include <functional>
#include <memory>
#include <string>

class ZQFirstTabRoot;
class ZQOrderShowData;

// The screens of the later subsystems that the start-up and the push road
// open: the three tab roots and the two kinds of push target. The shell
// includes none of those folders; the app's launch wiring fills these in
// before the delegate launches.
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
};
