#pragma once

// What the mall subsystem gives the start-up and the order routing: the
// second tab's root, the web page a push opens and the mall-order screens.
struct ZQMallScreens {
    static void install();
};
