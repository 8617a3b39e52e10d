#pragma once

#include "platform/web/shared/WireWriter.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace webtest {

// A document written on the wire by hand, as a page process would send it:
// `title`, `blocks` paragraphs of `spans` runs of text each, `controls`
// empty links, a script of `script` bytes when it is not 0, and no forms.
inline std::string wireDocument(const std::string& title, std::size_t blocks, std::size_t spans, std::size_t controls,
                                std::size_t script = 0)
{
    web::WireWriter out;
    out.text(title);
    out.number(static_cast<std::uint32_t>(blocks));
    for (std::size_t i = 0; i < blocks; ++i) {
        out.byte(1);
        out.signedNumber(0);
        out.number(static_cast<std::uint32_t>(spans));
        for (std::size_t k = 0; k < spans; ++k) {
            out.text("x");
            out.signedNumber(-1);
        }
    }
    out.number(static_cast<std::uint32_t>(controls));
    for (std::size_t i = 0; i < controls; ++i) {
        out.byte(0);
        for (int text = 0; text < 3; ++text) {
            out.text("");
        }
        out.signedNumber(-1);
        out.text("");
        out.text("");
    }
    out.number(script > 0 ? 1 : 0);
    if (script > 0) {
        out.text(std::string(script, ';'));
        out.text("");
    }
    out.number(0);
    return out.take();
}

} // namespace webtest
