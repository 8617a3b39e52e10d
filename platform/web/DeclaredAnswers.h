#pragma once

#include "platform/core/Value.h"

#include <string>
#include <string_view>
#include <vector>

namespace web {

// An answer that a page declares for the scripts the app runs in it.
struct DeclaredAnswer {
    std::string script; // answers every script that starts with this text
    core::Value answer;

    friend bool operator==(const DeclaredAnswer&, const DeclaredAnswer&) = default;
};

// No script engine runs the page, so a page says what its scripts answer
// in meta elements of its own:
//     <meta name="script:document.body.scrollHeight" content="1280">
// The content is read as a script literal when it is one (1280, 'text',
// true), else taken as text. In document order; later ones win.
[[nodiscard]] std::vector<DeclaredAnswer> declaredScriptAnswers(std::string_view html);

} // namespace web
