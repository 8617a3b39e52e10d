/*
 * Drives one Transition: start stores the finishing step, turns off interaction events and posts
 * the step to the main run loop after the transition time; finishNow cancels that post, turns
 * interaction back on and runs the step once.
 */
#include "platform/ui/Transition.h"

#include "platform/ui/Application.h"

namespace ui {

Transition::~Transition()
{
    if (task_ != 0) {
        core::RunLoop::main().cancel(task_);
    }
    release();
}

void Transition::release()
{
    if (ignoring_) {
        ignoring_ = false;
        Application::shared().endIgnoringInteractionEvents();
    }
}

void Transition::start(bool animated, core::Owner owner, std::function<void()> finish)
{
    finishNow();
    finish_ = std::move(finish);
    if (!animated) {
        finishNow();
        return;
    }
    ignoring_ = true;
    Application::shared().beginIgnoringInteractionEvents();
    task_ = core::RunLoop::main().postAfter(kTransitionDurationMs, std::move(owner), [this] {
        task_ = 0;
        finishNow();
    });
}

void Transition::finishNow()
{
    if (task_ != 0) {
        core::RunLoop::main().cancel(task_);
        task_ = 0;
    }
    release();
    // The step is moved out and cleared before it runs, so isRunning is false during the call and
    // a step that starts a new transition keeps the new one.
    auto finish = std::move(finish_);
    finish_ = nullptr;
    if (finish) {
        finish();
    }
}

} // namespace ui
