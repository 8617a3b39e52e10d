#pragma once

// What the orders subsystem gives the start-up: the screen the push road
// presents for an order lookup's answer.
struct ZQOrderScreens {
    static void install();
};
