/*
 * Lists this process's children by reading each thread's /proc children file and then each child's
 * stat file, and asks whether any child has ended without collecting it. list() walks
 * /proc/self/task, addChildrenOf() reads the process ids, and childOf() turns each id into a name
 * and a state.
 */
#include "fuzz/ChildProcesses.h"

#include "tests/web/ProcessState.h"

#include <cstdlib>
#include <dirent.h>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <utility>

namespace fuzz {

namespace {

// The child's name and state from its stat; none once it is gone.
std::optional<ChildProcesses::Child> childOf(pid_t pid)
{
    // A name may itself hold ')' or spaces, so the last ')' ends it and the state is two bytes on;
    // "123 (page) S 1" gives "page" and 'S'.
    const std::string text = webtest::procText("/proc/" + std::to_string(pid) + "/stat");
    const auto open = text.find('(');
    const auto close = text.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open || close + 2 >= text.size()) {
        return std::nullopt;
    }
    return ChildProcesses::Child{pid, text.substr(open + 1, close - open - 1), text[close + 2]};
}

void addChildrenOf(const std::string& task, std::vector<ChildProcesses::Child>& children)
{
    // The file holds process ids separated by spaces; strtol skips the spaces and stops the loop
    // once no digits are left.
    const std::string listed = webtest::procText("/proc/self/task/" + task + "/children");
    const char* at = listed.c_str();
    for (;;) {
        char* end = nullptr;
        const long pid = std::strtol(at, &end, 10);
        if (end == at) {
            return;
        }
        at = end;
        if (auto child = childOf(static_cast<pid_t>(pid))) {
            children.push_back(std::move(*child));
        }
    }
}

} // namespace

std::vector<ChildProcesses::Child> ChildProcesses::list()
{
    std::vector<Child> children;
    DIR* tasks = ::opendir("/proc/self/task");
    if (tasks == nullptr) {
        return children;
    }
    while (const dirent* task = ::readdir(tasks)) {
        // Leaves out "." and "..".
        if (task->d_name[0] != '.') {
            addChildrenOf(task->d_name, children);
        }
    }
    ::closedir(tasks);
    return children;
}

bool ChildProcesses::anyEnded()
{
    siginfo_t ended{};
    // WNOWAIT leaves the child waitable. With WNOHANG, 0 is returned with si_pid 0 when no child
    // has ended, so si_pid is checked too.
    return ::waitid(P_ALL, 0, &ended, WEXITED | WNOHANG | WNOWAIT) == 0 && ended.si_pid != 0;
}

} // namespace fuzz
