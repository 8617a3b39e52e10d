#include "platform/web/page/PageSandbox.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <iterator>
#include <linux/capability.h>
#include <linux/landlock.h>
#include <linux/sockios.h>
#include <sched.h>
#include <seccomp.h>
#include <sys/ioctl.h>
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

// The system calls refused outright, and the error each gives.
struct Refusal {
    const char* name;
    int error;
};

constexpr Refusal kRefused[] = {
    // Opening files, and the ways round open().
    {"open", EACCES},
    {"openat", EACCES},
    {"openat2", EACCES},
    {"creat", EACCES},
    {"open_by_handle_at", EACCES},
    {"name_to_handle_at", EACCES},
    {"io_uring_setup", ENOSYS},
    {"io_uring_enter", ENOSYS},
    {"io_uring_register", ENOSYS},
    // Sockets and connections.
    {"socket", EACCES},
    {"socketpair", EACCES},
    {"connect", EACCES},
    {"bind", EACCES},
    {"listen", EACCES},
    // Other programs and processes.
    {"execve", EACCES},
    {"execveat", EACCES},
    {"fork", EPERM},
    {"vfork", EPERM},
    // Its flags are out of the filter's reach: glibc then starts threads with clone().
    {"clone3", ENOSYS},
    {"unshare", EPERM},
    {"setns", EPERM},
    // Reading or steering another process.
    {"ptrace", EPERM},
    {"process_vm_readv", EPERM},
    {"process_vm_writev", EPERM},
    {"pidfd_open", EPERM},
    {"pidfd_getfd", EPERM},
    {"pidfd_send_signal", EPERM},
    {"tkill", EPERM},
    // Changing the file system.
    {"unlink", EACCES},
    {"unlinkat", EACCES},
    {"rename", EACCES},
    {"renameat", EACCES},
    {"renameat2", EACCES},
    {"mkdir", EACCES},
    {"mkdirat", EACCES},
    {"rmdir", EACCES},
    {"link", EACCES},
    {"linkat", EACCES},
    {"symlink", EACCES},
    {"symlinkat", EACCES},
    {"mknod", EACCES},
    {"mknodat", EACCES},
    {"chmod", EACCES},
    {"fchmodat", EACCES},
    {"chown", EACCES},
    {"lchown", EACCES},
    {"fchownat", EACCES},
    {"truncate", EACCES},
    {"utime", EACCES},
    {"utimes", EACCES},
    {"utimensat", EACCES},
    {"futimesat", EACCES},
    {"setxattr", EACCES},
    {"lsetxattr", EACCES},
    {"removexattr", EACCES},
    {"lremovexattr", EACCES},
    {"mount", EPERM},
    {"umount2", EPERM},
    {"pivot_root", EPERM},
    {"chroot", EPERM},
    // The kernel's larger surfaces a page never needs.
    {"bpf", EPERM},
    {"perf_event_open", EPERM},
    {"userfaultfd", EPERM},
    {"keyctl", EPERM},
    {"add_key", EPERM},
    {"request_key", EPERM},
};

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

// Adds one rule; a call this machine's kernel does not have is no error.
bool refuse(scmp_filter_ctx filter, const char* name, int error, unsigned count = 0,
            const scmp_arg_cmp* compare = nullptr)
{
    const int call = seccomp_syscall_resolve_name(name);
    if (call == __NR_SCMP_ERROR) {
        return true;
    }
    const int added =
        seccomp_rule_add_array(filter, SCMP_ACT_ERRNO(static_cast<std::uint16_t>(error)), call, count, compare);
    return added == 0 || call < 0;
}

constexpr scmp_datum_t kLow32 = 0xffffffffu;

bool loadFilter()
{
    scmp_filter_ctx filter = seccomp_init(SCMP_ACT_ALLOW);
    if (!filter) {
        return false;
    }
    // A call made through another architecture's table ends the process,
    // and the filter holds on every thread or is not loaded at all.
    bool made = seccomp_attr_set(filter, SCMP_FLTATR_ACT_BADARCH, SCMP_ACT_KILL_PROCESS) == 0 &&
                seccomp_attr_set(filter, SCMP_FLTATR_CTL_TSYNC, 1) == 0;
    for (const auto& refusal : kRefused) {
        made = made && refuse(filter, refusal.name, refusal.error);
    }
    // A new process, not a thread.
    const scmp_arg_cmp notThread = argument(0, SCMP_CMP_MASKED_EQ, CLONE_THREAD, 0);
    made = made && refuse(filter, "clone", EPERM, 1, &notThread);
    // Signals to itself only (its threads are its own).
    const auto self = static_cast<scmp_datum_t>(::getpid());
    const scmp_arg_cmp notSelf = argument(0, SCMP_CMP_NE, self);
    for (const char* call : {"kill", "tgkill", "rt_sigqueueinfo", "rt_tgsigqueueinfo"}) {
        made = made && refuse(filter, call, EPERM, 1, &notSelf);
    }
    // No signal sent on its behalf to another process as its socket
    // becomes ready (the owner of a descriptor's signals).
    // (The kernel reads the command's low 32 bits alone, so only they are compared.)
    for (const int command : {F_SETOWN, F_SETOWN_EX}) {
        const scmp_arg_cmp setOwner = argument(1, SCMP_CMP_MASKED_EQ, kLow32, static_cast<scmp_datum_t>(command));
        made = made && refuse(filter, "fcntl", EPERM, 1, &setOwner);
    }
    for (const unsigned long request : {FIOSETOWN, SIOCSPGRP}) {
        const scmp_arg_cmp setOwner = argument(1, SCMP_CMP_MASKED_EQ, kLow32, static_cast<scmp_datum_t>(request));
        made = made && refuse(filter, "ioctl", EPERM, 1, &setOwner);
    }
    // Its own limits only (0 is the caller), so no other process's.
    const scmp_arg_cmp notCaller = argument(0, SCMP_CMP_NE, 0);
    made = made && refuse(filter, "prlimit64", EPERM, 1, &notCaller);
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
