#include "platform/web/PageLimits.h"

#include "platform/core/Settings.h"

#include <algorithm>

namespace web {

PageLimits PageLimits::fromSettings()
{
    const auto& settings = core::Settings::current();
    PageLimits limits;
    // The settings refuse smaller values as they are read; these keep a
    // value set in code within the same bounds.
    limits.memoryBytes = static_cast<std::size_t>(std::max(settings.pageMemoryMB, core::Settings::kLeastPageMemoryMB))
                         << 20;
    limits.processorSeconds = std::max(settings.pageCpuSeconds, core::Settings::kLeastPageCpuSeconds);
    limits.scriptDeadline =
        std::chrono::milliseconds(std::max(settings.pageScriptDeadlineMs, core::Settings::kLeastPageDeadlineMs));
    limits.loadDeadline =
        std::chrono::milliseconds(std::max(settings.pageLoadDeadlineMs, core::Settings::kLeastPageDeadlineMs));
    return limits;
}

} // namespace web
