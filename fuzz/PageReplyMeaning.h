#pragma once

#include "platform/web/shared/HtmlDocument.h"
#include "platform/web/shared/PageMessage.h"
#include "platform/web/shared/PageReplies.h"

#include <optional>

namespace fuzz {

// What a message a page process sends must mean to be read, told here from
// its fields apart from the app's readers (PageReplies, ValueCodec,
// DocumentCodec), so that a reader that takes what means nothing, or
// refuses what means a reply, is caught. Each check is given the message
// and what the app's reader made of it.
class PageReplyMeaning {
public:
    // A result is read exactly when it means one, and read as what it says:
    // [value, a value of a kind a result carries] or [exception, a text].
    [[nodiscard]] static bool result(const web::PageMessage& message, const std::optional<web::ResultReply>& read);
    // A call is read exactly when it means one, and read as what it says:
    // [a space, a name, at most kMaxCallArguments texts, nulls or unsets].
    [[nodiscard]] static bool call(const web::PageMessage& message, const std::optional<web::CallReply>& read);
    // A document read holds what a document may: its items within the caps,
    // every kind and heading level in range, every index inside its list.
    [[nodiscard]] static bool document(const web::HtmlDocument& document);
};

} // namespace fuzz
