#include "platform/core/Settings.h"

#include <gtest/gtest.h>

namespace {

TEST(Settings, FileValuesOverrideDefaultsAndUnknownKeysAreReported)
{
    core::Settings settings;
    std::string errors;
    settings.apply({{"base_url", "http://127.0.0.1:9/"}, {"request_timeout_ms", "250"}, {"weibo_debug", "off"},
                    {"no_such_key", "1"}},
                   &errors);
    EXPECT_EQ(settings.baseURL, "http://127.0.0.1:9/");
    EXPECT_EQ(settings.requestTimeoutMs, 250);
    EXPECT_FALSE(settings.weiboDebug);
    EXPECT_NE(errors.find("no_such_key"), std::string::npos);
}

TEST(Settings, BadNumberKeepsTheDefault)
{
    for (const char* bad : {"soon", "4294967297", "-4294967297", "99999999999999999999"}) {
        core::Settings settings;
        std::string errors;
        settings.apply({{"request_timeout_ms", bad}}, &errors);
        EXPECT_EQ(settings.requestTimeoutMs, 15000) << bad;
        EXPECT_FALSE(errors.empty()) << bad;
    }
}

TEST(Settings, EnvironmentOverridesDefaults)
{
    ::setenv("ZENTIVO_SIGNATURE_PREFIX", "ab#12", 1);
    const auto settings = core::Settings::load();
    ::unsetenv("ZENTIVO_SIGNATURE_PREFIX");
    EXPECT_EQ(settings.signaturePrefix, "ab#12");
    EXPECT_EQ(core::Settings::load().signaturePrefix, core::Settings{}.signaturePrefix);
}

} // namespace
