#pragma once

#include "shell/ZQViewController.h"

// The quick quote. For now only its class; its form, carousel and
// requests come with the quick quote.
class ZQCheXianFastVC : public ZQViewController {
public:
    ZQCheXianFastVC() = default;
    [[nodiscard]] std::string className() const override { return "ZQCheXianFastVC"; }
};
