#pragma once

#include "shell/ZQViewController.h"

#include <string>

// Invite friends "我的好友". For now only its class and its title; the
// invitation code, the ranking and the share come with invitations.
class ZQShareFriendVC : public ZQViewController {
public:
    [[nodiscard]] std::string className() const override { return "ZQShareFriendVC"; }

    void viewDidLoad() override
    {
        ZQViewController::viewDidLoad();
        setTitle("我的好友");
    }
};
