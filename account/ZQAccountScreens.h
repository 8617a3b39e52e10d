#pragma once

// What the account subsystem gives the start-up: the "我的" tab's root.
struct ZQAccountScreens {
    static void install();
};
