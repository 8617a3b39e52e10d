#include "app/TerminalText.h"

#include "platform/core/Text.h"

namespace terminal_text {

std::string escaped(std::string_view text) { return core::text::escapeControls(text, true); }

std::string shortened(std::string_view text, std::size_t limit) { return core::text::shortened(text, limit); }

std::string quoted(std::string_view text, std::size_t limit) { return "\"" + shortened(text, limit) + "\""; }

} // namespace terminal_text
