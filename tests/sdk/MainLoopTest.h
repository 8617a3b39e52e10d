#pragma once

#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/sdk/StandIns.h"

#include <gtest/gtest.h>

#include <memory>

// Fresh stand-ins and a main run loop on a virtual clock for each test.
class MainLoopTest : public testing::Test {
protected:
    void SetUp() override
    {
        core::RunLoop::main().reset();
        core::RunLoop::main().setClock(clock_);
        sdk::resetAll();
    }

    void TearDown() override
    {
        sdk::resetAll();
        core::RunLoop::main().reset();
        core::RunLoop::main().setClock(nullptr);
    }

    // Runs what was posted to the main run loop, without moving time.
    void settle() { clock_->advance(0); }

    std::shared_ptr<core::VirtualClock> clock_ = std::make_shared<core::VirtualClock>();
};
