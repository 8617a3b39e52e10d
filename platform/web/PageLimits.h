#pragma once

#include <chrono>
#include <cstddef>

namespace web {

// What one page may use, enforced by the app on the page's process: past
// any of these the app ends the process. The defaults are the settings'
// (`page_memory_mb`, `page_cpu_seconds`, `page_script_deadline_ms`,
// `page_load_deadline_ms`).
struct PageLimits {
    // Resident memory and page tables, the script engine's own included:
    // the page process ends itself past it, and the app ends it past it too.
    std::size_t memoryBytes = std::size_t{512} << 20;
    // Processor time of the whole process.
    int processorSeconds = 30;
    // Wall-clock time of one request (an evaluation, a call), the time the
    // app spends in its own functions that the page called counted in.
    std::chrono::milliseconds scriptDeadline{2000};
    // Wall-clock time of a load's own work: parsing the page and running its
    // scripts, not the waits for the page's script files to come.
    std::chrono::milliseconds loadDeadline{10000};

    // The limits the settings in force give.
    [[nodiscard]] static PageLimits fromSettings();

    friend bool operator==(const PageLimits&, const PageLimits&) = default;
};

} // namespace web
