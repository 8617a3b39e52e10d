#pragma once

#include <cstddef>
#include <sys/mman.h>
#include <unistd.h>

namespace webtest {

// Page tables made of memory only read, as a compromised page process could
// make them: a vast region of memory never written is mapped for reading,
// and one byte of each stretch one table maps is read. Each read costs a
// table of its own, and where the kernel maps the one shared page of zeros
// for it (resident once for the whole machine) next to no resident memory;
// where it maps none, a page of its own too (see FreshReads). Huge pages
// are refused for the region, or a read would map a huge page of zeros
// with no table at all. The region goes with it.
class PageTables {
public:
    PageTables() = default;
    ~PageTables()
    {
        if (region_ != MAP_FAILED) {
            ::munmap(region_, span_);
        }
    }
    PageTables(const PageTables&) = delete;
    PageTables& operator=(const PageTables&) = delete;

    // Makes about `bytes` of page tables, a table at a time; false when the
    // region could not be mapped.
    bool make(std::size_t bytes)
    {
        const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
        const std::size_t mappedByOne = page / sizeof(void*) * page; // what one table maps
        span_ = bytes / page * mappedByOne;
        region_ = ::mmap(nullptr, span_, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (region_ == MAP_FAILED) {
            return false;
        }
        (void)::madvise(region_, span_, MADV_NOHUGEPAGE);
        const auto* bytesOf = static_cast<const volatile char*>(region_);
        for (std::size_t at = 0; at < span_; at += mappedByOne) {
            (void)bytesOf[at];
        }
        return true;
    }

private:
    void* region_ = MAP_FAILED;
    std::size_t span_ = 0;
};

} // namespace webtest
