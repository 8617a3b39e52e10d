/*
 * Checks what the app does with the answer to its launch-time version check, where the app's own
 * version is 1.0.0: which alert opens for newer, equal, older, missing or failed answers, and what
 * the alert's buttons do. versionAnswer builds an answer from a version code and a force flag.
 * Started marks the app as launched before, scripts the answer, and then launches.
 */
#include "tests/support/AppSession.h"

#include "platform/ui/Application.h"
#include "platform/ui/Alert.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

namespace apptest {
namespace {

using Strings = std::vector<std::string>;

// The store address the confirm button is expected to open.
constexpr const char* kStorePage = "itms-apps://itunes.apple.com/cn/app/id000000000?ls=1&mt=8";

std::string versionAnswer(const std::string& versionCode, const std::string& forceUpdate)
{
    return R"({"flag":1,"msg":"","data":{"versionCode":")" + versionCode +
           R"(","updateContent":"修复了已知问题","forceUpdate":")" + forceUpdate + "\"}}";
}

// The app (version 1.0.0) starts while the service answers the version check.
struct Started {
    // The answer is set before launch so that the launch's own version request receives it.
    explicit Started(const std::string& answer)
    {
        phone.markLaunchedBefore();
        phone.answer("safe/index/version", answer);
        phone.launch();
    }
    AppSession phone;
};

struct VersionCase {
    const char* name;
    std::string answer;
    Strings alerts; // titles of the alerts that open
};

class VersionAnswers : public testing::TestWithParam<VersionCase> {};

TEST_P(VersionAnswers, OnlyANewerVersionOpensAnAlert)
{
    Started started(GetParam().answer);
    EXPECT_EQ(started.phone.alertTitles(), GetParam().alerts) << GetParam().answer;
    EXPECT_TRUE(started.phone.toastTexts().empty());
}

// Only a code above 1.0.0 opens an alert, and 1.0.10 and 2 both count as above it. A force flag of
// "1" picks the forced title, and any other text, such as "yes", picks the optional one. A missing
// code or a flag 0 answer opens nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, VersionAnswers,
    testing::Values(VersionCase{"Newer", versionAnswer("1.0.1", "0"), {"有新版本啦！"}},
                    VersionCase{"NewerForced", versionAnswer("1.0.10", "1"), {"请更新到最新版本"}},
                    VersionCase{"NewerForcedByAnythingElse", versionAnswer("2", "yes"), {"有新版本啦！"}},
                    VersionCase{"Same", versionAnswer("1.0.0", "1"), {}},
                    VersionCase{"Older", versionAnswer("0.9.9", "1"), {}},
                    VersionCase{"Missing", R"({"flag":1,"msg":"","data":{"updateContent":"新","forceUpdate":"1"}})", {}},
                    VersionCase{"Invalid", R"({"flag":0,"msg":"系统繁忙","data":{"versionCode":"9.0","forceUpdate":"1"}})",
                                {}}),
    [](const testing::TestParamInfo<VersionCase>& info) { return std::string(info.param.name); });

TEST(VersionCheck, TheAlertOpensOverTheFirstLaunchGuide)
{
    AppSession phone;
    // Without markLaunchedBefore the guide is the root, yet the forced alert still opens over it.
    phone.answer("safe/index/version", versionAnswer("1.2", "1"));
    phone.launch();
    EXPECT_EQ(phone.window().rootViewController()->className(), "UserGuideViewController");
    EXPECT_EQ(phone.alertTitles(), Strings{"请更新到最新版本"});
}

TEST(VersionCheck, AFailedCheckShowsNothing)
{
    AppSession phone;
    phone.markLaunchedBefore();
    // A 500 plain-text answer is a failed check and shows no alert and no toast.
    phone.service().answerRaw("safe/index/version", fixture::Response{500, "text/plain", "busy"});
    phone.launch();
    EXPECT_EQ(phone.alert(), nullptr);
    EXPECT_TRUE(phone.toastTexts().empty());
}

TEST(VersionCheck, CancelClosesTheOptionalAlertForThisRun)
{
    Started started(versionAnswer("1.1", "0"));
    auto& driver = started.phone;
    EXPECT_EQ(driver.alert()->message(), "修复了已知问题");
    EXPECT_EQ(driver.alert()->buttonTitles(), (Strings{"确定", "取消"}));

    // Cancel closes the optional alert and opens no URL.
    driver.tapAlertButton("取消");
    EXPECT_EQ(driver.alert(), nullptr);
    EXPECT_TRUE(ui::Application::shared().openedURLs().empty());
}

TEST(VersionCheck, ConfirmOpensTheStoreAndLeavesTheForcedAlert)
{
    // For both force values, confirming opens the store and the forced alert comes back with only
    // its confirm button, so each later confirm opens the store again.
    for (const char* force : {"0", "1"}) {
        Started started(versionAnswer("1.1", force));
        auto& driver = started.phone;

        driver.tapAlertButton("确定");
        EXPECT_EQ(ui::Application::shared().openedURLs(), Strings{kStorePage}) << force;
        ASSERT_NE(driver.alert(), nullptr) << force;
        EXPECT_EQ(driver.alert()->title(), "请更新到最新版本");
        EXPECT_EQ(driver.alert()->message(), "修复了已知问题");
        EXPECT_EQ(driver.alert()->buttonTitles(), Strings{"确定"});

        driver.tapAlertButton("确定");
        EXPECT_EQ(ui::Application::shared().openedURLs().size(), 2U);
        EXPECT_EQ(driver.alertTitles(), Strings{"请更新到最新版本"});
    }
}

} // namespace
} // namespace apptest
