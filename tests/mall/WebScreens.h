#pragma once

#include "shell/ZQWebPageVC.h"

#include <memory>
#include <string>

namespace malltest {

// The two screens that show a web page.
enum class WebScreen { Activity, InAppPage };

// The screen on the page at `url`, as its opener sets it up: the activity
// page of an activity, or the in-app page titled "活动"; it hides the tab bar.
[[nodiscard]] std::shared_ptr<ZQWebPageVC> makeWebScreen(WebScreen screen, const std::string& url);

} // namespace malltest
