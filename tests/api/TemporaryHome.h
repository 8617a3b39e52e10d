#pragma once

#include "api/ZQUserInfoAD.h"
#include "platform/core/Log.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Settings.h"
#include "platform/core/UserDefaults.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

// A test with its own home folder: fresh user defaults, a fresh session
// store and an empty notification record.
class TemporaryHome : public testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        home_ = std::filesystem::temp_directory_path()
                / ("zentivo-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(home_);
        std::filesystem::create_directories(home_);
        core::Settings::current().homeFolder = home_.string();
        restart();
        core::NotificationCenter::defaultCenter().reset();
        core::Log::startCapture();
    }

    void TearDown() override
    {
        core::Log::stopCapture();
        ZQUserInfoAD::resetShared();
        core::UserDefaults::resetStandard();
        std::filesystem::remove_all(home_);
    }

    // What a restart of the app does to the stores: they read the files again.
    static void restart()
    {
        ZQUserInfoAD::resetShared();
        core::UserDefaults::resetStandard();
    }

    std::filesystem::path home_;
};
