#pragma once

#include <functional>

namespace ui {

// Whether the app may use the camera, as the phone keeps it. The first
// request asks the person; their answer (given by the driver or the
// terminal with answerRequest) is handed to the waiting callbacks on the
// main run loop.
class CameraAuthorization {
public:
    enum class Status { NotDetermined, Restricted, Denied, Authorized };
    using Answer = std::function<void(bool granted)>;

    [[nodiscard]] static Status status();
    // Known status: the callback gets it on the main run loop. Not yet
    // determined: the callback waits for the person's answer.
    static void requestAccess(Answer answer);
    [[nodiscard]] static bool isAsking();
    // The person's answer to the open question.
    static void answerRequest(bool granted);
    // Sets the status directly (Settings changed by the person; tests).
    static void setStatus(Status status);
};

} // namespace ui
