// Hostile web pages: any bytes served as a page, parsed as the in-app web
// page parses them for its title, readable text, links, buttons, forms and
// scripts. Every run of text that belongs to a link or a button must name
// one the page has, as the terminal numbers them by that index, and every
// button that sends a form must name one the page has, as pressing it
// sends that form.

#include "platform/web/page/HtmlParser.h"
#include "platform/web/shared/HtmlDocument.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    // The parser reads no more than its own bound of a page.
    if (size > web::HtmlDocument::kMaxBytes) {
        return 0;
    }
    const web::HtmlDocument page = web::parseHtml(std::string_view(reinterpret_cast<const char*>(bytes), size),
                                                  "http://127.0.0.1:8080/pages/index.html");
    static_cast<void>(page.title());
    static_cast<void>(page.text());
    static_cast<void>(page.links());
    static_cast<void>(page.scripts());
    const auto controls = static_cast<int>(page.controls().size());
    const auto forms = static_cast<int>(page.forms().size());
    for (const auto& control : page.controls()) {
        if (control.form < -1 || control.form >= forms) {
            std::abort();
        }
    }
    for (const auto& block : page.blocks()) {
        static_cast<void>(block.text());
        for (const auto& span : block.spans) {
            if (span.control < -1 || span.control >= controls) {
                std::abort();
            }
        }
    }
    return 0;
}
