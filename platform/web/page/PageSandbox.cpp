#include "platform/web/page/PageSandbox.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <initializer_list>
#include <iterator>
#include <linux/capability.h>
#include <linux/landlock.h>
#include <sched.h>
#include <seccomp.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace web {

namespace {

bool landlockTaken = false;

bool fail(std::string* why, const char* what)
{
    if (why) {
        *why = what;
    }
    return false;
}

// What a sealed process may do: the system calls it may make whatever their
// arguments. They work on the descriptors it holds (its socket, and what its
// engine opened as it started), its own memory, its own threads and their
// signals, and the clocks; any other call is refused.
// clang-format off
constexpr const char* kAllowed[] = {
    // Reading and writing what it holds.
    "read", "readv", "pread64", "write", "writev", "recvfrom", "recvmsg", "sendto", "sendmsg", "poll", "ppoll",
    "close",
    // Its memory (mmap, mremap and madvise are allowed on their arguments below).
    "munmap", "mprotect", "brk",
    // Its threads, and their waits.
    "futex", "set_robust_list", "rseq", "sched_yield", "sched_getaffinity", "gettid", "getpid", "exit", "exit_group",
    // The clocks.
    "clock_gettime", "clock_getres", "clock_nanosleep", "nanosleep", "gettimeofday",
    // Its signals' handling.
    "rt_sigaction", "rt_sigprocmask", "rt_sigreturn", "rt_sigsuspend", "sigaltstack", "restart_syscall",
#ifdef ZENTIVO_SANITIZED_PAGE
    // The undefined-behaviour sanitizer writes memory to a pipe of its own
    // to tell whether it can be read.
    "pipe2",
#endif
};
// clang-format on

// Advice of newer kernels than the C library's headers know: collapsing a
// region into huge pages, and guard pages in place of a region's memory.
constexpr int kCollapse = 25;
constexpr int kGuardInstall = 102;
constexpr int kGuardRemove = 103;

// The advice a process may give on its memory: none of it holds memory
// outside what the process counts resident. Pushing memory out to swap
// (MADV_PAGEOUT, MADV_COLD) would, as would the advice that needs
// privileges.
// clang-format off
constexpr int kAdvice[] = {
    MADV_NORMAL, MADV_RANDOM, MADV_SEQUENTIAL, MADV_WILLNEED, MADV_DONTNEED, MADV_FREE, MADV_REMOVE, MADV_DONTFORK,
    MADV_DOFORK, MADV_MERGEABLE, MADV_UNMERGEABLE, MADV_HUGEPAGE, MADV_NOHUGEPAGE, MADV_DONTDUMP, MADV_DODUMP,
    MADV_WIPEONFORK, MADV_KEEPONFORK, MADV_POPULATE_READ, MADV_POPULATE_WRITE, MADV_DONTNEED_LOCKED,
    kCollapse, kGuardInstall, kGuardRemove,
};
// clang-format on

// How glibc starts a thread with clone() (the flags of pthread_create).
constexpr scmp_datum_t kThreadFlags = CLONE_VM | CLONE_FS | CLONE_FILES | CLONE_SIGHAND | CLONE_THREAD | CLONE_SYSVSEM |
                                      CLONE_SETTLS | CLONE_PARENT_SETTID | CLONE_CHILD_CLEARTID;

// The kernel reads an int argument's low 32 bits alone, so only they are compared.
constexpr scmp_datum_t kLow32 = 0xffffffffu;

// One comparison of a call's argument, as the filter's rules take it.
scmp_arg_cmp argument(unsigned index, scmp_compare compare, scmp_datum_t a, scmp_datum_t b = 0)
{
    scmp_arg_cmp made{};
    made.arg = index;
    made.op = compare;
    made.datum_a = a;
    made.datum_b = b;
    return made;
}

// An int argument equal to `value`.
scmp_arg_cmp intEquals(unsigned index, scmp_datum_t value)
{
    return argument(index, SCMP_CMP_MASKED_EQ, kLow32, value & kLow32);
}

// Adds one rule taking `action` on the call when all the comparisons hold; a
// call this machine's kernel does not have is no error.
bool rule(scmp_filter_ctx filter, std::uint32_t action, const char* name, std::initializer_list<scmp_arg_cmp> compare)
{
    const int call = seccomp_syscall_resolve_name(name);
    if (call == __NR_SCMP_ERROR) {
        return true;
    }
    const int added =
        seccomp_rule_add_array(filter, action, call, static_cast<unsigned>(compare.size()), std::data(compare));
    return added == 0 || call < 0;
}

bool allow(scmp_filter_ctx filter, const char* name, std::initializer_list<scmp_arg_cmp> compare = {})
{
    return rule(filter, SCMP_ACT_ALLOW, name, compare);
}

bool loadFilter()
{
    scmp_filter_ctx filter = seccomp_init(SCMP_ACT_ERRNO(EPERM));
    if (!filter) {
        return false;
    }
    // A call made through another architecture's table ends the process,
    // and the filter holds on every thread or is not loaded at all.
    bool made = seccomp_attr_set(filter, SCMP_FLTATR_ACT_BADARCH, SCMP_ACT_KILL_PROCESS) == 0 &&
                seccomp_attr_set(filter, SCMP_FLTATR_CTL_TSYNC, 1) == 0;
    for (const char* call : kAllowed) {
        made = made && allow(filter, call);
    }
    // Memory of its own alone, which it counts resident: private mappings,
    // of no huge pages of the kernel's pool (which are not counted so);
    // never shared ones (MAP_SHARED, MAP_SHARED_VALIDATE), whose pages stay
    // held once dropped from the mapping, nor a second mapping of the same
    // pages (mremap from a size of 0).
    made = made && allow(filter, "mmap", {argument(3, SCMP_CMP_MASKED_EQ, MAP_TYPE | MAP_HUGETLB, MAP_PRIVATE)});
    made = made && allow(filter, "mremap", {argument(1, SCMP_CMP_NE, 0)});
    for (const int advice : kAdvice) {
        made = made && allow(filter, "madvise", {intEquals(2, static_cast<scmp_datum_t>(advice))});
    }
    // A thread, not a new process; clone3's flags are out of the filter's
    // reach, and glibc falls back to clone() when it is not there.
    made = made && allow(filter, "clone", {intEquals(0, kThreadFlags)});
    made = made && rule(filter, SCMP_ACT_ERRNO(ENOSYS), "clone3", {});
    // Signals to itself only (its threads are its own).
    const auto self = static_cast<scmp_datum_t>(::getpid());
    for (const char* call : {"kill", "tgkill", "rt_sigqueueinfo", "rt_tgsigqueueinfo"}) {
        made = made && allow(filter, call, {intEquals(0, self)});
    }
    // Its threads' names.
    made = made && allow(filter, "prctl", {intEquals(0, PR_SET_NAME)});
    // Its own limits (0 is the caller), read but not changed.
    made = made && allow(filter, "prlimit64", {intEquals(0, 0), argument(2, SCMP_CMP_EQ, 0)});
    made = made && seccomp_load(filter) == 0;
    seccomp_release(filter);
    return made;
}

// Every capability out of reach, for good: a page process started by root
// is no more than one started by anyone.
bool dropCapabilities()
{
    for (int capability = 0; capability <= CAP_LAST_CAP; ++capability) {
        (void)::prctl(PR_CAPBSET_DROP, capability, 0, 0, 0);
    }
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct none[_LINUX_CAPABILITY_U32S_3] = {};
    return ::syscall(SYS_capset, &header, none) == 0;
}

// The files the script engine reads as it starts, after confine(): the
// time zone it shows dates in, the processors it may use, its own memory
// (the map of it, what it holds) and the random source it keeps open.
constexpr const char* kStartReads[] = {
    "/etc/localtime",  "/usr/share/zoneinfo", "/sys/devices/system/cpu/online",
    "/proc/self/maps", "/proc/self/statm",    "/dev/urandom",
};

// Lets the ruleset read beneath `path` (or the file itself); a place this
// machine does not have is no error.
bool allowReading(int ruleset, const char* path, std::uint64_t fileRights, std::uint64_t folderRights)
{
    const int place = ::open(path, O_PATH | O_CLOEXEC);
    if (place < 0) {
        return true;
    }
    struct stat about {};
    landlock_path_beneath_attr rule{};
    rule.parent_fd = place;
    rule.allowed_access = ::fstat(place, &about) == 0 && S_ISDIR(about.st_mode) ? folderRights : fileRights;
    const bool added = ::syscall(SYS_landlock_add_rule, ruleset, LANDLOCK_RULE_PATH_BENEATH, &rule, 0) == 0;
    ::close(place);
    return added;
}

// Closes the file system to the process where the kernel has Landlock, but
// for reading what the engine reads to start.
bool closeFileSystem()
{
    const long abi = ::syscall(SYS_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION);
    if (abi <= 0) {
        return false; // no Landlock here (ENOSYS, EOPNOTSUPP)
    }
    // Every right the kernel's version knows: reading, writing, running,
    // listing, making and removing, and (from version 2) moving across.
    std::uint64_t rights = (std::uint64_t{1} << 13) - 1;
    if (abi >= 2) {
        rights |= std::uint64_t{1} << 13; // refer
    }
    if (abi >= 3) {
        rights |= std::uint64_t{1} << 14; // truncate
    }
    landlock_ruleset_attr attributes{};
    attributes.handled_access_fs = rights;
    const long ruleset = ::syscall(SYS_landlock_create_ruleset, &attributes, sizeof attributes, 0);
    if (ruleset < 0) {
        return false;
    }
    const std::uint64_t readFile = LANDLOCK_ACCESS_FS_READ_FILE;
    bool restricted = true;
    for (const char* path : kStartReads) {
        restricted = restricted &&
                     allowReading(static_cast<int>(ruleset), path, readFile, readFile | LANDLOCK_ACCESS_FS_READ_DIR);
    }
    restricted = restricted && ::syscall(SYS_landlock_restrict_self, ruleset, 0) == 0;
    ::close(static_cast<int>(ruleset));
    return restricted;
}

// Whether the calling process runs one thread alone.
bool singleThreaded()
{
    std::error_code unreadable;
    std::filesystem::directory_iterator threads("/proc/self/task", unreadable);
    if (unreadable) {
        return false;
    }
    return std::distance(threads, std::filesystem::directory_iterator()) == 1;
}

} // namespace

bool PageSandbox::confine(std::string* why)
{
    if (!singleThreaded()) {
        return fail(why, "the process runs more than one thread already");
    }
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) {
        return fail(why, "no_new_privs was refused");
    }
    if (::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0) != 0) {
        return fail(why, "the process could not be made undumpable");
    }
    const rlimit noCore{0, 0};
    if (::setrlimit(RLIMIT_CORE, &noCore) != 0) {
        return fail(why, "the core size could not be set to 0");
    }
    if (!dropCapabilities()) {
        return fail(why, "the capabilities could not be dropped");
    }
    landlockTaken = closeFileSystem();
    return true;
}

bool PageSandbox::seal(std::string* why)
{
    if (!loadFilter()) {
        return fail(why, "the seccomp filter could not be loaded on every thread");
    }
    return true;
}

bool PageSandbox::landlocked() { return landlockTaken; }

} // namespace web
