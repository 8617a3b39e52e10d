#include "platform/web/page/NestingBound.h"

#include <gtest/gtest.h>

namespace {

TEST(NestingBound, TakesOutOnlyTheTagsBeyondTheBound)
{
    struct Case {
        const char* html;
        const char* bounded;
    };
    const Case cases[] = {
        // Within the bound nothing changes.
        {"<div><p>a<p>b</div><br><img src=x><li>c<li>d", "<div><p>a<p>b</div><br><img src=x><li>c<li>d"},
        // Beyond it the tags go, their text stays, and so do their end tags.
        {"<div><div><div>deep</div></div></div>after", "<div><div>deep</div></div>after"},
        {"<b><i><u>x</u></i></b>", "<b><i>x</i></b>"},
        // An end tag closes only an element of its name that is open.
        {"<div></span><div></span><div>x", "<div></span><div></span>x"},
        // Tags in comments, scripts and titles are text; foreign self-closing tags open nothing.
        {"<!-- <div><div><div> --><script>'<div><div><div>'</script>",
         "<!-- <div><div><div> --><script>'<div><div><div>'</script>"},
        {"<svg><path/><path/><path/></svg>", "<svg><path/><path/><path/></svg>"},
        {"<div title='a>b'><div><div>x", "<div title='a>b'><div>x"},
        {"< div>1 < 2 <3</", "< div>1 < 2 <3</"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(web::boundedNesting(c.html, 2), c.bounded) << c.html;
    }
}

} // namespace
