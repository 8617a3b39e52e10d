#pragma once

#include <string>
#include <string_view>

namespace web {

// The address a link or a redirect of a page leads to: the reference read
// against the page's address as RFC 3986 (section 5) reads it. A reference
// with a scheme of its own stands as written ("tq:order",
// "tel://400-000-0000"), only its dot segments removed when it has an
// authority; any other ("member.html", "../rules.html?x=1#top", "?page=2",
// "#top", "//host/path") takes the missing parts from the base. Blanks and
// control bytes at the ends are dropped, tabs and line breaks inside it
// too, as browsers do. A relative reference against a base that is not a
// hierarchical address ("about:blank", "") stays as written.
[[nodiscard]] std::string resolveUrl(std::string_view base, std::string_view reference);

// The origin of an http or https address: its scheme, host (both in lower
// case) and port, the default port written out ("http://m.example.cn:80");
// "" for any other address. Two addresses of one origin are one site.
[[nodiscard]] std::string originOf(std::string_view address);

} // namespace web
