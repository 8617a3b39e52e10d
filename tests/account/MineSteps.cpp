/*
 * Steps that open the third tab and wait for its answers, then tap its settings row from there.
 */
#include "tests/account/MineSteps.h"

#include "account/ZQSetingVC.h"

namespace accounttest {

void openMineTab(apptest::AppSession& app)
{
    app.tapTab(2);
    app.settle();
    app.waitForAnswers();
}

void openSettings(apptest::AppSession& app)
{
    openMineTab(app);
    app.tapRow({0, ZQSetingVC::kSettingsRow});
    app.settle();
}

} // namespace accounttest
