#pragma once

#include "shell/ZQViewController.h"

// The root screen of the "我的" tab. For now only its class; the member
// summary, the login it asks for and its reloads come with the account
// screens.
class ZQSetingVC : public ZQViewController {
public:
  [[nodiscard]] std::string className() const override { return "ZQSetingVC"; }
};
