#pragma once

#include "shell/ZQViewController.h"

#include <string>

// Invite friends "我的好友". For now its class, its title and what its
// openers hand it; the invitation code, the ranking and the share come
// with invitations.
class ZQShareFriendVC : public ZQViewController {
public:
    [[nodiscard]] std::string className() const override { return "ZQShareFriendVC"; }

    // The member's invitation state and own invitation code, from the
    // member summary or an invitation message.
    [[nodiscard]] const std::string& invitationStaus() const { return invitationStaus_; }
    void setInvitationStaus(std::string status) { invitationStaus_ = std::move(status); }
    [[nodiscard]] const std::string& invitationCode() const { return invitationCode_; }
    void setInvitationCode(std::string code) { invitationCode_ = std::move(code); }

    void viewDidLoad() override
    {
        ZQViewController::viewDidLoad();
        setTitle("我的好友");
    }

private:
    std::string invitationStaus_;
    std::string invitationCode_;
};
