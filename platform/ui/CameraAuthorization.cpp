/*
 * Keeps one process-wide camera status and a queue of callbacks waiting for the person's answer.
 * requestAccess queues the callback while the status is undetermined, or else posts the known
 * answer to the main run loop. answerRequest fixes the status and posts every queued callback.
 * setStatus overwrites the status and drops the queue without calling anyone.
 */
#include "platform/ui/CameraAuthorization.h"

#include "platform/core/RunLoop.h"

#include <vector>

namespace ui {

namespace {

struct State {
    CameraAuthorization::Status status = CameraAuthorization::Status::NotDetermined;
    std::vector<CameraAuthorization::Answer> waiting;
};

State& state()
{
    // A function-local static, so the shared state is built on first use.
    static State s;
    return s;
}

void tell(CameraAuthorization::Answer answer, bool granted)
{
    core::RunLoop::main().post([answer = std::move(answer), granted] { answer(granted); });
}

} // namespace

CameraAuthorization::Status CameraAuthorization::status() { return state().status; }

void CameraAuthorization::requestAccess(Answer answer)
{
    if (!answer) {
        return;
    }
    auto& s = state();
    if (s.status == Status::NotDetermined) {
        s.waiting.push_back(std::move(answer));
        return;
    }
    // Restricted and Denied both give false here.
    tell(std::move(answer), s.status == Status::Authorized);
}

bool CameraAuthorization::isAsking() { return !state().waiting.empty(); }

void CameraAuthorization::answerRequest(bool granted)
{
    auto& s = state();
    s.status = granted ? Status::Authorized : Status::Denied;
    // The queue is taken before posting and then cleared, because a moved-from vector's contents
    // are unspecified.
    auto waiting = std::move(s.waiting);
    s.waiting.clear();
    for (auto& answer : waiting) {
        tell(std::move(answer), granted);
    }
}

void CameraAuthorization::setStatus(Status status)
{
    state().status = status;
    // Callbacks dropped here are never called.
    state().waiting.clear();
}

} // namespace ui
