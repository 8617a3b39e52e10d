#include "platform/web/PageLimits.h"

#include "platform/core/Settings.h"

#include <algorithm>

namespace web {

PageLimits PageLimits::fromSettings()
{
    const auto& settings = core::Settings::current();
    PageLimits limits;
    limits.memoryBytes = static_cast<std::size_t>(std::max(settings.pageMemoryMB, 16)) << 20;
    limits.processorSeconds = std::max(settings.pageCpuSeconds, 1);
    limits.scriptDeadline = std::chrono::milliseconds(std::max(settings.pageScriptDeadlineMs, 50));
    limits.loadDeadline = std::chrono::milliseconds(std::max(settings.pageLoadDeadlineMs, 50));
    return limits;
}

} // namespace web
