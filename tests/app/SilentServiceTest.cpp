// The zentivo program at its prompt while the service falls silent: the
// fixture service's own process, started here, is stopped (SIGSTOP) once
// the member has logged in. Runs alone (this folder's CMakeLists.txt), as
// it measures how long the prompt takes to come back.

#include "tests/service/FixtureService.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

// How long a command may hold the prompt when the service does not answer.
constexpr milliseconds kPromptBound{1500};
// How long the program may take to come up, or to carry out a command when
// the service answers, on a busy machine.
constexpr milliseconds kReady{30000};

// A program of this test's own, its standard input and output on pipes and
// its standard error on /dev/null, with variables added to this process's
// environment; killed and collected when it goes.
class Child {
public:
    Child(std::vector<std::string> arguments, const std::vector<std::string>& variables)
    {
        int input[2];
        int output[2];
        if (::pipe(input) != 0 || ::pipe(output) != 0) {
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addclose(&actions, input[1]);
        posix_spawn_file_actions_addclose(&actions, output[0]);
        std::vector<std::string> environment = variables;
        for (char** entry = environ; *entry; ++entry) {
            environment.emplace_back(*entry);
        }
        std::vector<char*> argv;
        for (auto& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        // Its own variables come first: they win over the same names after them.
        std::vector<char*> envp;
        for (auto& variable : environment) {
            envp.push_back(variable.data());
        }
        envp.push_back(nullptr);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) {
            pid_ = 0;
        }
        posix_spawn_file_actions_destroy(&actions);
        ::close(input[0]);
        ::close(output[1]);
        input_ = input[1];
        output_ = output[0];
    }

    ~Child()
    {
        if (input_ >= 0) {
            ::close(input_);
        }
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
        if (output_ >= 0) {
            ::close(output_);
        }
    }

    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    [[nodiscard]] bool started() const { return pid_ > 0; }
    void signal(int number) const { ::kill(pid_, number); }

    // Writes the line to its standard input.
    void type(const std::string& line) const
    {
        const std::string typed = line + "\n";
        ASSERT_EQ(::write(input_, typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
    }

    // Reads what it prints until `done` holds of what it printed from
    // `from` on, or the time has passed; whether it held.
    bool readUntil(std::size_t from, const std::function<bool(const std::string&)>& done, milliseconds within)
    {
        const auto deadline = steady_clock::now() + within;
        while (!done(printed_.substr(std::min(from, printed_.size())))) {
            const auto left = std::chrono::duration_cast<milliseconds>(deadline - steady_clock::now()).count();
            pollfd watched{output_, POLLIN, 0};
            if (left <= 0 || ::poll(&watched, 1, static_cast<int>(left)) <= 0) {
                return false;
            }
            char buffer[65536];
            const ssize_t got = ::read(output_, buffer, sizeof buffer);
            if (got <= 0) {
                return false;
            }
            printed_.append(buffer, static_cast<std::size_t>(got));
        }
        return true;
    }

    [[nodiscard]] const std::string& printed() const { return printed_; }

private:
    pid_t pid_ = 0;
    int input_ = -1;
    int output_ = -1;
    std::string printed_;
};

// Whether the program has printed its first prompt.
bool prompted(const std::string& printed) { return printed.ends_with("> "); }

class SilentServiceTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(service.started());
        ASSERT_TRUE(service.readUntil(
            0, [](const std::string& printed) { return printed.find('\n') != std::string::npos; }, kReady));
        const std::string address = service.printed().substr(0, service.printed().find('\n'));
        ASSERT_TRUE(address.starts_with("http://127.0.0.1:")) << address;
        std::filesystem::remove_all(home);
        // A failed request fails within 3 seconds.
        app.emplace(std::vector<std::string>{ZENTIVO_PROGRAM},
                    std::vector<std::string>{"ZENTIVO_BASE_URL=" + address, "ZENTIVO_HOME=" + home.string(),
                                             "ZENTIVO_REQUEST_TIMEOUT_MS=3000"});
        ASSERT_TRUE(app->started());
        ASSERT_TRUE(app->readUntil(0, prompted, kReady)) << app->printed();
    }

    void TearDown() override
    {
        app.reset();
        std::filesystem::remove_all(home);
    }

    // Types the command and waits for the prompt it leaves: what it printed,
    // and how long the prompt took to come back. A line that is no command
    // follows it, which the prompt refuses at once once the command is done:
    // its error marks the command's end, where a redraw of the window while
    // the prompt waits could not.
    std::pair<std::string, milliseconds> command(const std::string& line, milliseconds within = kReady)
    {
        const std::size_t from = app->printed().size();
        const std::string mark = "error: unknown command \"mark-" + std::to_string(++commands_) + "\"";
        const auto typed = steady_clock::now();
        app->type(line + "\nmark-" + std::to_string(commands_));
        const bool back = app->readUntil(
            from, [&mark](const std::string& printed) { return printed.find(mark) != std::string::npos; }, within);
        const auto took = std::chrono::duration_cast<milliseconds>(steady_clock::now() - typed);
        const std::string printed = app->printed().substr(from);
        EXPECT_TRUE(back) << line << " held the prompt past " << within.count() << " ms:\n" << printed;
        RecordProperty(std::to_string(commands_) + " " + line, std::to_string(took.count()) + " ms");
        return {printed.substr(0, printed.find(mark)), took};
    }

    // Carries out the command, then waits half a second at a time until
    // what it printed since shows the text; whether it did.
    bool commandUntil(const std::string& line, const std::string& shown)
    {
        const std::size_t from = app->printed().size();
        (void)command(line);
        for (int waits = 0; waits < 60; ++waits) {
            if (app->printed().find(shown, from) != std::string::npos) {
                return true;
            }
            (void)command("wait 0.5");
        }
        return false;
    }

    Child service{
        {ZENTIVO_SERVICE_PROGRAM, "--port", "0", "--fixtures", fixture::FixtureService::defaultFixtureFolder()}, {}};
    const std::filesystem::path home =
        std::filesystem::temp_directory_path() / ("zentivo-silent-" + std::to_string(::getpid()));
    std::optional<Child> app;

private:
    int commands_ = 0;
};

TEST_F(SilentServiceTest, ThePromptComesBackWhileTheServiceIsSilentAndTheFailureIsSaid)
{
    // Through the guide to the tabs, and logged in from the "我的" tab; on a
    // busy machine an answer may come after the prompt has: it is waited for.
    for (const char* line : {"swipe left", "swipe left", "swipe left", "tap 立即进入", "wait 0.5", "back", "tab 3",
                             "field 请输入手机号码 13800138000"}) {
        (void)command(line);
    }
    ASSERT_TRUE(commandUntil("tap 获取验证码", "Hud \"验证码已发送")) << app->printed();
    (void)command("wait 2.5"); // the toast goes
    (void)command("field 请输入验证码 123456");
    ASSERT_TRUE(commandUntil("tap 登录", "screen ZQSetingVC \"我的\"")) << app->printed();

    service.signal(SIGSTOP);
    for (const char* line : {"tap 我的积分", "back", "tap 我的积分"}) {
        SCOPED_TRACE(line);
        const auto [printed, took] = command(line, kPromptBound + milliseconds(2000));
        EXPECT_LT(took, kPromptBound) << printed;
        // What waits is said.
        EXPECT_NE(printed.find("\nwaiting for the service: "), std::string::npos) << printed;
    }
    // The points' requests fail meanwhile: the toast is drawn, or said once gone.
    const std::string waited = command("wait 5").first;
    EXPECT_NE(waited.find("请求失败..."), std::string::npos) << app->printed();
    service.signal(SIGCONT);
}

} // namespace
