#pragma once

#include "platform/web/PageUse.h"

#include <cstddef>
#include <sys/mman.h>
#include <unistd.h>

namespace webtest {

// What a read of memory never written costs on the running kernel. Most
// kernels map the one shared page of zeros for it, resident once for the
// whole machine, so that such reads make page tables and next to no
// resident memory; some (as some virtual machines' do) map no such page,
// and each read takes a page of its own. Tests of page tables hold on both
// kinds, and say which kind they ran on.
class FreshReads {
public:
    // How much of fresh memory is read to tell: one byte of each page.
    static constexpr std::size_t kReadBytes = std::size_t{64} << 20;

    // Whether reading `read` bytes of fresh memory, a page at a time, took
    // pages, judged by how much resident memory grew meanwhile: by next to
    // nothing where a page of zeros is shared, by about as much as was read
    // where it is not (twice as much in the sanitizer build, whose shadow
    // of the memory read is read too).
    static bool takePages(std::size_t read, std::size_t grown) { return grown > read / 2; }

    // Whether a read takes a page on the running kernel, found once.
    static bool takePagesHere()
    {
        static const bool here = takePages(kReadBytes, measuredGrowth());
        return here;
    }

    // The kind, in words.
    static const char* kindHere()
    {
        return takePagesHere() ? "each read of fresh memory takes a page" : "fresh memory reads as a shared zero page";
    }

    // How much this process's resident memory grows as it reads kReadBytes of
    // fresh memory, a page at a time (0 when it could not be measured).
    static std::size_t measuredGrowth()
    {
        const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
        void* region = ::mmap(nullptr, kReadBytes, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (region == MAP_FAILED) {
            return 0;
        }
        // A page at a time, not a huge page of zeros (or of memory) at once.
        (void)::madvise(region, kReadBytes, MADV_NOHUGEPAGE);
        const auto before = web::PageUse::of(::getpid());
        const auto* bytes = static_cast<const volatile char*>(region);
        for (std::size_t at = 0; at < kReadBytes; at += page) {
            (void)bytes[at];
        }
        const auto after = web::PageUse::of(::getpid());
        ::munmap(region, kReadBytes);
        if (!before || !after || after->residentBytes < before->residentBytes) {
            return 0;
        }
        return after->residentBytes - before->residentBytes;
    }
};

} // namespace webtest
