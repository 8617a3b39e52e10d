// One scripted session of the zentivo program itself against the fixture
// service: a first launch that ends logged in.

#include "app/launch/ZentivoApp.h"
#include "platform/ui/Application.h"
#include "tests/service/FixtureService.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// Runs a shell command line; its standard output and exit status.
struct Ran {
    std::string output;
    int status = -1;
};

Ran runCommand(const std::string& line)
{
    Ran ran;
    std::FILE* pipe = ::popen(line.c_str(), "r");
    if (!pipe) {
        return ran;
    }
    std::array<char, 4096> buffer{};
    while (const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), pipe)) {
        ran.output.append(buffer.data(), got);
    }
    const int status = ::pclose(pipe);
    ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return ran;
}

std::string quoted(const std::string& text) { return "'" + text + "'"; }

TEST(SessionProgramTest, AScriptedFirstSessionLogsIn)
{
    ZentivoApp::registerAll();
    if (!ui::Application::isDelegateClassRegistered("AppDelegate")) {
        GTEST_SKIP() << "the app's start-up (the delegate \"AppDelegate\") is not linked into zentivo_app_screens yet";
    }
    fixture::FixtureService service;
    ASSERT_TRUE(service.start());
    const auto home = std::filesystem::temp_directory_path() / ("zentivo-session-" + std::to_string(::getpid()));
    std::filesystem::remove_all(home);

    // The session takes a few seconds of its own waits; the time-out only
    // guards against a program that never ends.
    const Ran ran = runCommand("ZENTIVO_BASE_URL=" + quoted(service.baseURL()) + " ZENTIVO_HOME=" +
                               quoted(home.string()) + " timeout 60 " + quoted(ZENTIVO_PROGRAM) + " --strict --script " +
                               quoted(ZENTIVO_SESSION_SCRIPT) + " 2>/dev/null");
    std::filesystem::remove_all(home);

    EXPECT_EQ(ran.status, 0) << ran.output;
    // Through the guide to the tabs, then the login and its code.
    for (const char* shown : {"screen UserGuideViewController", "TabBar [途沃车险*] [途沃商城] [我的]",
                              "screen ZQLoginVC \"一键登陆\"", "Hud \"验证码已发送，请注意查收\"", "> tap 登录"}) {
        EXPECT_NE(ran.output.find(shown), std::string::npos) << shown << "\n" << ran.output;
    }
    std::size_t logins = 0;
    for (const auto& request : service.requests()) {
        if (request.path == "safe/login/do-login" && request.field("VerifyCode") == "123456") {
            ++logins;
        }
    }
    EXPECT_EQ(logins, 1u);
    // The last picture: the login has gone and the tabs show.
    const auto last = ran.output.rfind("Window ");
    ASSERT_NE(last, std::string::npos) << ran.output;
    EXPECT_EQ(ran.output.find("ZQLoginVC", last), std::string::npos) << ran.output.substr(last);
    EXPECT_NE(ran.output.find("TabBar", last), std::string::npos) << ran.output.substr(last);
}

} // namespace
