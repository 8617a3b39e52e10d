#include "platform/web/shared/UrlResolution.h"

#include <gtest/gtest.h>

namespace {

// One row of a resolution table: the reference as a page writes it, and the absolute address it
// must resolve to.
struct Case {
    const char* reference;
    const char* resolved;
};

TEST(UrlResolutionTest, ALinkOfAPageLeadsWhereABrowserTakesIt)
{
    // The base has both a query and a fragment so the rows show what each reference keeps: a path
    // reference drops both, "?page=2" keeps the path and replaces only the query, "#top" keeps
    // path and query, and "" keeps everything but the fragment.
    const char* page = "http://m.example.cn/active/2016/index.html?city=1#intro";
    // Four "../" from /active/2016/ climb no higher than "/"; "//cdn..." takes the page's "http"
    // scheme and still loses its dot segments; surrounding spaces and newlines are stripped and an
    // inner tab is removed; a reference with its own scheme is kept, though an uppercase
    // hierarchical one still has "a/../b" folded to "b".
    const Case cases[] = {
        {"tq-edge.html", "http://m.example.cn/active/2016/tq-edge.html"},
        {"member.html", "http://m.example.cn/active/2016/member.html"},
        {"./member.html", "http://m.example.cn/active/2016/member.html"},
        {"../rules.html?x=1#top", "http://m.example.cn/active/rules.html?x=1#top"},
        {"../../../../rules.html", "http://m.example.cn/rules.html"},
        {"/help/index.html", "http://m.example.cn/help/index.html"},
        {"?page=2", "http://m.example.cn/active/2016/index.html?page=2"},
        {"#top", "http://m.example.cn/active/2016/index.html?city=1#top"},
        {"", "http://m.example.cn/active/2016/index.html?city=1"},
        {"//cdn.example.cn/a/./b/../c.html", "http://cdn.example.cn/a/c.html"},
        // The query's colon makes no scheme: the page loads, no command runs.
        {"page.html?next=tq:order", "http://m.example.cn/active/2016/page.html?next=tq:order"},
        {"  member.html\n", "http://m.example.cn/active/2016/member.html"},
        {"mem\tber.html", "http://m.example.cn/active/2016/member.html"},
        // A reference with a scheme of its own stands as written.
        {"tq:order", "tq:order"},
        {"tq://order", "tq://order"},
        {"tq:product-detail:1%3A2", "tq:product-detail:1%3A2"},
        {"tel://400-000-0000", "tel://400-000-0000"},
        {"javascript:shareFunc('{}')", "javascript:shareFunc('{}')"},
        {"HTTPS://Other.example/a/../b", "HTTPS://Other.example/b"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(web::resolveUrl(page, c.reference), c.resolved) << c.reference;
    }
}

TEST(UrlResolutionTest, TheExamplesOfTheStandardResolve)
{
    // The base's last segment "d;p" is what a relative path replaces, so ";x" gives "/b/c/;x",
    // while "?y" and "#s" keep it; dots inside a query or fragment are not segments, so "g?y/./x"
    // and "g#s/../x" come out unchanged.
    const char* base = "http://a/b/c/d;p?q";
    const Case cases[] = {
        {"g:h", "g:h"},
        {"g", "http://a/b/c/g"},
        {"./g", "http://a/b/c/g"},
        {"g/", "http://a/b/c/g/"},
        {"/g", "http://a/g"},
        {"//g", "http://g"},
        {"?y", "http://a/b/c/d;p?y"},
        {"g?y", "http://a/b/c/g?y"},
        {"#s", "http://a/b/c/d;p?q#s"},
        {"g#s", "http://a/b/c/g#s"},
        {";x", "http://a/b/c/;x"},
        {"", "http://a/b/c/d;p?q"},
        {".", "http://a/b/c/"},
        {"./", "http://a/b/c/"},
        {"..", "http://a/b/"},
        {"../", "http://a/b/"},
        {"../g", "http://a/b/g"},
        {"../..", "http://a/"},
        {"../../g", "http://a/g"},
        {"../../../g", "http://a/g"},
        {"/./g", "http://a/g"},
        {"/../g", "http://a/g"},
        {"g.", "http://a/b/c/g."},
        {"..g", "http://a/b/c/..g"},
        {"./../g", "http://a/b/g"},
        {"g/./h", "http://a/b/c/g/h"},
        {"g/../h", "http://a/b/c/h"},
        {"g?y/./x", "http://a/b/c/g?y/./x"},
        {"g#s/../x", "http://a/b/c/g#s/../x"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(web::resolveUrl(base, c.reference), c.resolved) << c.reference;
    }
}

TEST(UrlResolutionTest, APageWithoutAHierarchicalAddressLeavesRelativeLinksAsWritten)
{
    // With no hierarchical base ("about:blank" or the empty string) a relative reference comes
    // back exactly as written, and a reference with a scheme stands as always; a base with a host
    // but no path resolves "a.html" against "/".
    EXPECT_EQ(web::resolveUrl("about:blank", "member.html"), "member.html");
    EXPECT_EQ(web::resolveUrl("", "../rules.html"), "../rules.html");
    EXPECT_EQ(web::resolveUrl("about:blank", "tq:order"), "tq:order");
    EXPECT_EQ(web::resolveUrl("http://host", "a.html"), "http://host/a.html");
}

TEST(UrlResolutionTest, AnAddressesSiteIsItsSchemeHostAndPortWithTheDefaultPortWrittenOut)
{
    // A site is the scheme, the lowercased host and the port, with 80 for http and 443 for https
    // written out when the address leaves it off; an address with no host, a relative one and a
    // "file:" one all give the empty string.
    const struct {
        const char* address;
        const char* origin;
    } cases[] = {
        {"http://M.Example.CN/active/index.html", "http://m.example.cn:80"},
        {"http://m.example.cn:80/up.js", "http://m.example.cn:80"},
        {"https://m.example.cn/pay", "https://m.example.cn:443"},
        {"http://127.0.0.1:8080/a", "http://127.0.0.1:8080"},
        {"about:blank", ""},
        {"tq:order", ""},
        {"a.js", ""},
        {"file:///etc/passwd", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(web::originOf(c.address), c.origin) << c.address;
    }
}

} // namespace
