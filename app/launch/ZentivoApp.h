#pragma once

// Makes the app known to the platform before its entry: each subsystem
// fills in the screens the start-up and the push road open, and the
// delegate class is registered as "AppDelegate". The terminal program and
// the tests call this once before launching.
struct ZentivoApp {
    static void registerAll();
};
