/*
 * Reads this process's user plus system processor time with getrusage, and subtracts the reading
 * taken at construction, so elapsed() counts only the work done since then.
 */
#include "tests/support/WorkTime.h"

#include <sys/resource.h>

namespace uitest {

WorkTime::WorkTime() : before_(spent()) {}

std::chrono::milliseconds WorkTime::elapsed() const
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(spent() - before_);
}

std::chrono::microseconds WorkTime::spent()
{
    rusage use{};
    (void)::getrusage(RUSAGE_SELF, &use);
    const auto seconds = static_cast<long long>(use.ru_utime.tv_sec) + use.ru_stime.tv_sec;
    const auto micros = static_cast<long long>(use.ru_utime.tv_usec) + use.ru_stime.tv_usec;
    return std::chrono::seconds(seconds) + std::chrono::microseconds(micros);
}

} // namespace uitest
