/*
 * Gives a push target screen, when `shareBaidu` is set, the navigation controller's left arrow,
 * and makes its dismiss close the presentation rather than pop.
 */
#include "shell/ZQPushTargetVC.h"

#include "shell/ZQNavigationController.h"

void ZQPushTargetVC::viewDidLoad()
{
    ZQViewController::viewDidLoad();
    if (!shareBaidu_) {
        return;
    }
    navigationItem().setLeftBarButtonItem(ZQNavigationController::addLeftNavBarItemWithTarget(shared_from_this()));
}

void ZQPushTargetVC::dismiss()
{
    if (!shareBaidu_) {
        ZQViewController::dismiss();
        return;
    }
    dismissViewControllerAnimated(true);
}
