#pragma once

#include "platform/core/Value.h"

// The kind of an order, carried as text in `Type` of the order list's rows
// and of the order lookup's answer, read as an integer: 1 a car-insurance
// order, 2 a mall (service) order. Only 2 is told apart; every other value
// counts as an insurance order.
class ZQOrderType {
public:
    enum Code { Insurance = 1, Mall = 2 };

    ZQOrderType() = delete;

    [[nodiscard]] static bool isMall(const core::Value& type) { return type.intValue() == Mall; }
};
