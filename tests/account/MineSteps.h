#pragma once

#include "tests/support/AppSession.h"

namespace accounttest {

// The member, logged in, taps the "我的" tab and its summary arrives.
void openMineTab(apptest::AppSession& app);
// From there, the row "设置".
void openSettings(apptest::AppSession& app);

} // namespace accounttest
