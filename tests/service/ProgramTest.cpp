/*
 * Runs the built service program as a child process and tests it end to end. Program spawns it
 * with stdout on a pipe, firstLine reads the address it prints, a request signed with the given
 * prefix is posted, and stop sends SIGTERM and reaps it. The destructor also stops the child and
 * closes the pipe, so a failed assertion leaves no process running.
 */
#include "tests/service/FixtureService.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <csignal>
#include <cstdio>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// The program, started with its output on a pipe, ended with SIGTERM.
class Program {
public:
    explicit Program(std::vector<std::string> arguments)
    {
        int fds[2];
        // If the pipe fails, pid_ stays 0 and output_ stays null, so firstLine gives an empty
        // string and stop gives -1.
        if (pipe(fds) != 0) {
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        std::vector<char*> argv;
        for (auto& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        // posix_spawn takes argv[0] as a path, with no PATH search; on failure pid_ is reset so
        // that no signal is ever sent.
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
            pid_ = 0;
        }
        posix_spawn_file_actions_destroy(&actions);
        // The parent drops its write end so that fgets sees end of file once the child exits,
        // rather than blocking.
        close(fds[1]);
        output_ = fdopen(fds[0], "r");
    }

    ~Program()
    {
        (void)stop();
        if (output_) {
            std::fclose(output_);
        }
    }

    [[nodiscard]] std::string firstLine()
    {
        char line[256] = {};
        return output_ && std::fgets(line, sizeof line, output_) ? std::string(line) : "";
    }

    // The exit status after SIGTERM, -1 if it did not exit normally.
    [[nodiscard]] int stop()
    {
        if (pid_ == 0) {
            return -1;
        }
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = 0;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = 0;
    std::FILE* output_ = nullptr;
};

TEST(ProgramTest, ServesTheFixturesWithTheGivenPrefixUntilTerminated)
{
    Program program({ZENTIVO_SERVICE_PROGRAM, "--port", "0", "--fixtures",
                     fixture::FixtureService::defaultFixtureFolder(), "--prefix", "test-prefix"});
    const std::string address = program.firstLine();
    ASSERT_TRUE(address.starts_with("http://127.0.0.1:")) << address;

    httplib::Client client(address.substr(0, address.find_last_of('/')));
    client.set_read_timeout(3);
    // printf '%s' 'test-prefixa1b2' | openssl md5
    const auto result = client.Post("/safe/index/version", "a=1&b=2&Signature=533B209B498039BDD91A19B8BA4A4530",
                                     "application/x-www-form-urlencoded");
    ASSERT_TRUE(result);
    EXPECT_NE(result->body.find("\"versionCode\":\"1.0.0\""), std::string::npos) << result->body;
    EXPECT_EQ(program.stop(), 0);
}

} // namespace
