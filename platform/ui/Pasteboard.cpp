/*
 * One pasteboard for the whole process, built on first use by a function-local static.
 */
#include "platform/ui/Pasteboard.h"

namespace ui {

Pasteboard& Pasteboard::general()
{
    static Pasteboard board;
    return board;
}

} // namespace ui
