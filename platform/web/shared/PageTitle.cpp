#include "platform/web/shared/PageTitle.h"

#include "platform/core/Text.h"

namespace web {

std::string PageTitle::capped(std::string_view title)
{
    // A UTF-16 unit takes at most 3 bytes of UTF-8 (a pair of them, 4):
    // nothing past these bytes can be kept, so nothing past them is read.
    return core::text::utf16Prefix(title.substr(0, kMaxUnits * 3), kMaxUnits);
}

} // namespace web
