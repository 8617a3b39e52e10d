#pragma once

// Makes the app known to the platform before its entry: fills in the
// screens that the start-up and the push road open (ZQAppScreens), from
// the screens layer, and registers the delegate class as "AppDelegate".
// The terminal program and the tests call this once before launching.
struct ZentivoApp {
    static void registerAll();
};
