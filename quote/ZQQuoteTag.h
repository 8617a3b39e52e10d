#pragma once

#include "platform/ui/Button.h"

#include <optional>
#include <string>

// The small framed tags ("理赔快", "服务好") of the quote screens' insurer
// rows and own-item headers.

// The tag's frame: corner radius 3, a grey border 1 point wide.
void styleQuoteTag(ui::Button* tag);
// The title shown, or the tag hidden when there is none.
void showQuoteTag(ui::Button* tag, const std::optional<std::string>& title);
