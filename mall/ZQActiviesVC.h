#pragma once

#include "shell/ZQViewController.h"

#include <string>

// The activity web page with its script bridge. For now only its class and
// the fields its openers set; loading and the bridge come with the mall.
class ZQActiviesVC : public ZQViewController {
public:
    [[nodiscard]] std::string className() const override { return "ZQActiviesVC"; }

    // The activity page's address, loaded when the view loads.
    [[nodiscard]] const std::string& webString() const { return webString_; }
    void setWebString(std::string address) { webString_ = std::move(address); }
    // Handed to the page's `isActivity` after each load.
    [[nodiscard]] const std::string& hasActivity() const { return hasActivity_; }
    void setHasActivity(std::string flag) { hasActivity_ = std::move(flag); }
    // The city station of the member or the guest, and its name.
    [[nodiscard]] const std::string& cityStaionID() const { return cityStaionID_; }
    void setCityStaionID(std::string id) { cityStaionID_ = std::move(id); }
    [[nodiscard]] const std::string& cityName() const { return cityName_; }
    void setCityName(std::string name) { cityName_ = std::move(name); }
    // The paid order whose payment result opened the page.
    [[nodiscard]] const std::string& orderID() const { return orderID_; }
    void setOrderID(std::string id) { orderID_ = std::move(id); }

private:
    std::string webString_;
    std::string hasActivity_;
    std::string orderID_;
    std::string cityStaionID_;
    std::string cityName_;
};
