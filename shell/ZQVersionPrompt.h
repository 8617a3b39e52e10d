#pragma once

#include "api/endpoints/ZQVersionCheckHttp.h"
#include "platform/ui/AlertView.h"

#include <memory>

// The start-up version check and its alerts (tag 100). A newer
// `versionCode` opens "有新版本啦！" with "确定" and "取消", or, when the
// update is forced, "请更新到最新版本" with "确定" alone. "确定" on either
// opens the store page and shows the forced alert again, so the app stays
// behind it; "取消" only closes the optional one.
class ZQVersionPrompt final : public ui::AlertViewDelegate, public std::enable_shared_from_this<ZQVersionPrompt> {
public:
    static constexpr int kAlertTag = 100;

    explicit ZQVersionPrompt(std::shared_ptr<ZQVersionCheckHttp> versionCheckHttp);

    // Sends the check; no overlay, and nothing shows when it fails.
    void requestForAPPConfig();
    void alertViewClickedButtonAtIndex(ui::AlertView& alert, int index) override;

private:
    void answered();
    void showAlert(bool forced);

    std::shared_ptr<ZQVersionCheckHttp> versionCheckHttp_;
};
