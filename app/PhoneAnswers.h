#pragma once

#include "app/CommandOutcome.h"

#include <string>
#include <vector>

namespace ui {
class Window;
}

// The phone's own screens and services, as the person at the terminal
// answers them: the photo picker the app presented, the camera permission,
// the text-message composer, and the location fix with the city the
// geocoder names there. Each returns what happened, in a line for the
// person; an answer nothing waits for is an error.
class PhoneAnswers {
public:
    // Location requests wait for the person's answer (see `locate`); the
    // program sets this up once, before the app starts.
    static void waitForFixes();

    // Picks the photo of a JPEG or PNG file in the picker the window shows
    // ("cancel": the person cancels the picker).
    [[nodiscard]] CommandOutcome photo(ui::Window& window, const std::string& fileOrCancel);
    // allow or refuse: the answer to the open camera question, else the
    // permission as the person sets it in the phone's settings.
    [[nodiscard]] CommandOutcome camera(const std::string& answer);
    // send, cancel or fail: how the showing text-message composer ends.
    [[nodiscard]] CommandOutcome sms(const std::string& result);
    // The fix for the app's waiting location request, latitude and
    // longitude (none when empty: the phone found none), and the city the
    // geocoder names there (none when empty).
    [[nodiscard]] CommandOutcome locate(const std::vector<double>& fix, const std::string& city);
    // What of the phone waits for the person, one line each with the
    // commands that answer it; "" when nothing waits.
    [[nodiscard]] static std::string waiting(const ui::Window* window);
};
