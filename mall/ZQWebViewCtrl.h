#pragma once

#include "shell/ZQPushTargetVC.h"

#include <string>

// The in-app web page. For now only its class, its fields and the back
// arrow of a presented page; loading, the "tq" links and sharing come with
// the mall.
class ZQWebViewCtrl : public ZQPushTargetVC {
public:
    [[nodiscard]] std::string className() const override { return "ZQWebViewCtrl"; }

    // The address loaded when the view loads, also the link that is shared.
    [[nodiscard]] const std::string& url() const { return url_; }
    void setUrl(std::string url) { url_ = std::move(url); }
    // NO puts the share button into the navigation bar.
    [[nodiscard]] bool shareHide() const { return shareHide_; }
    void setShareHide(bool hide) { shareHide_ = hide; }
    // YES takes the page's title after each load and lets the page be shared.
    [[nodiscard]] bool shareBool() const { return shareBool_; }
    void setShareBool(bool share) { shareBool_ = share; }

private:
    std::string url_;
    bool shareHide_ = true;
    bool shareBool_ = false;
};
