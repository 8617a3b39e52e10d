// The messages between the app and a page process: what one side writes
// the other reads back, in whatever pieces the socket delivers, and bytes
// that are no message break the reader instead of being believed.

#include "platform/core/Json.h"
#include "platform/core/Text.h"
#include "platform/web/page/HtmlParser.h"
#include "platform/web/shared/DocumentCodec.h"
#include "platform/web/shared/PageMessageReader.h"
#include "platform/web/shared/PageReplies.h"
#include "platform/web/shared/PageTitle.h"
#include "platform/web/shared/ValueCodec.h"
#include "platform/web/shared/WireWriter.h"
#include "tests/web/WireDocument.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using web::PageMessage;

// Feeds the bytes to one reader in slices of `piece` bytes and drains it after every slice, so a
// message may arrive split across many feeds. The last slice may be shorter: 10 bytes in pieces of
// 4 go in as 4, 4 and 2.
std::vector<PageMessage> readInPiecesOf(const std::string& bytes, std::size_t piece)
{
    // A fresh reader for each call, so one piece size's leftovers never reach the next.
    web::PageMessageReader reader;
    std::vector<PageMessage> read;
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
        reader.feed(std::string_view(bytes).substr(at, piece));
        // One feed can complete several messages or none; next() is called until it has nothing
        // whole, keeping any partial frame buffered for the next slice.
        while (auto message = reader.next()) {
            read.push_back(std::move(*message));
        }
    }
    // Once every byte is fed there must be no failure and nothing left over, so the frames end
    // exactly where the bytes do.
    EXPECT_FALSE(reader.failed()) << reader.error();
    EXPECT_EQ(reader.buffered(), 0u);
    return read;
}

TEST(PageMessage, MessagesReadBackWholeInPiecesOfAnySize)
{
    // The messages cover no fields, a field of 9 bytes with a NUL inside whose length is given
    // explicitly, an empty field next to one of 70,000 bytes (more than 65,535), and text with a
    // multi-byte UTF-8 character.
    const std::vector<PageMessage> sent = {
        {PageMessage::Kind::Ready, {}},
        {PageMessage::Kind::Load, {"http://127.0.0.1/a.html", std::string("<p>\0x</p>", 9)}},
        {PageMessage::Kind::NativeCall, {"app", "isToken", "", std::string(70000, 'x')}},
        {PageMessage::Kind::Answer, {"value", "t春"}},
    };
    std::string bytes;
    for (const auto& message : sent) {
        bytes += message.frame();
    }
    // Pieces of 1 split every field and length apart, 3 cuts at uneven places, 4096 cuts inside
    // the large field, and bytes.size() feeds the whole stream at once.
    for (std::size_t piece : {std::size_t{1}, std::size_t{3}, std::size_t{4096}, bytes.size()}) {
        const auto read = readInPiecesOf(bytes, piece);
        // ASSERT stops this piece size before read[i] could index past a short result.
        ASSERT_EQ(read.size(), sent.size()) << piece;
        for (std::size_t i = 0; i < sent.size(); ++i) {
            EXPECT_EQ(read[i].kind, sent[i].kind);
            EXPECT_EQ(read[i].fields, sent[i].fields);
        }
    }
}

TEST(PageMessage, BytesThatAreNoMessageBreakTheReaderForGood)
{
    // Writes whatever length it is given ahead of the body, unchecked, so the length and the body
    // can disagree on purpose.
    const auto frameOf = [](std::uint32_t length, const std::string& body) {
        web::WireWriter out;
        out.number(length);
        return out.take() + body;
    };
    // A Result body of the kind byte, the request number, a count of 2, then only one text, so the
    // fields run out before the count is met.
    web::WireWriter twoFieldsOneGiven;
    twoFieldsOneGiven.byte(static_cast<std::uint8_t>(PageMessage::Kind::Result));
    twoFieldsOneGiven.number(1); // the request
    twoFieldsOneGiven.number(2);
    twoFieldsOneGiven.text("value");
    const std::string fields = twoFieldsOneGiven.take();
    // Each frame is wrong in a different way: its length, its kind, a count that its fields fall
    // short of, or bytes left after its fields.
    const std::string cases[] = {
        frameOf(std::uint32_t{200} << 20, "\x07"),                             // longer than a message may be
        frameOf(1, std::string(1, '\x7f')),                                    // of no known kind
        frameOf(static_cast<std::uint32_t>(fields.size()), fields),            // its fields do not fill it
        frameOf(static_cast<std::uint32_t>(fields.size() + 2), fields + "zz"), // nor does it end with them
    };
    // Every case gets its own reader, so one failure cannot stand in for another.
    for (const auto& bytes : cases) {
        web::PageMessageReader reader;
        reader.feed(bytes);
        // Every frame here is already whole after one feed, so next() returning nothing means it
        // was refused rather than still waiting for bytes.
        EXPECT_FALSE(reader.next());
        EXPECT_TRUE(reader.failed());
        // A valid frame fed after the failure must still give nothing: once failed, the reader
        // stays failed.
        reader.feed(PageMessage{PageMessage::Kind::Ready, {}}.frame());
        EXPECT_FALSE(reader.next()) << "a broken reader reads nothing more";
    }
}

// Each value is encoded once and read back both by the lenient decode and by the strict read; both
// must return it unchanged.
TEST(PageMessage, ValuesCrossAsTheKindsAScriptHas)
{
    const core::Value values[] = {
        core::Value(),
        core::Value::null(),
        core::Value("春 'x' \\"),
        core::Value(std::string("nul\0in", 6)),
        core::Value(std::int64_t{-9007199254740993}),
        core::Value(0.1),
        core::Value(true),
        core::Value(false),
    };
    for (const auto& value : values) {
        // writeJson puts the value in a readable form in the failure message.
        EXPECT_EQ(web::ValueCodec::decode(web::ValueCodec::encode(value)), value) << core::writeJson(value);
        EXPECT_EQ(web::ValueCodec::read(web::ValueCodec::encode(value)), value) << core::writeJson(value);
    }
    // Lists and dictionaries go to a page; the app reads none back.
    const auto list = *core::parseJson(R"({"title":"春","list":[1,2.5,null,"x"]})");
    // decode accepts the nested dictionary and list that read refuses below.
    EXPECT_EQ(web::ValueCodec::decode(web::ValueCodec::encode(list)), list);
    // read refuses a truth that is not 0 or 1, lists however they are spaced, and a null followed
    // by a stray byte.
    for (const char* bytes : {"b2", "j[1, 2]", "j[1,2]", "n "}) {
        EXPECT_FALSE(web::ValueCodec::read(bytes)) << "read strictly: " << bytes;
    }
    // On empty, unknown or cut-short bytes, decode gives an unset value instead of failing.
    for (const char* bytes : {"", "q", "i123", "n!", "j{", "j12"}) {
        EXPECT_TRUE(web::ValueCodec::decode(bytes).isUnset()) << bytes;
    }
}

// A document of one block of one span, one control and one form, as the
// page process writes one, with the kinds and numbers given.
std::string documentOf(std::uint8_t blockKind, std::int32_t level, std::uint8_t controlKind, std::uint8_t post,
                       std::uint32_t spans = 1)
{
    // Only one span's bytes are ever written, so a `spans` count larger than 1 claims spans the
    // bytes do not hold.
    web::WireWriter out;
    out.text("标题");
    out.number(1);
    out.byte(blockKind);
    out.signedNumber(level);
    out.number(spans);
    out.text("看");
    out.signedNumber(0);
    out.number(1);
    out.byte(controlKind);
    // The control's three texts; only the third is empty.
    for (const char* text : {"看", "#a", ""}) {
        out.text(text);
    }
    out.signedNumber(0);
    out.text("");
    out.text("");
    out.number(0);
    out.number(1);
    out.text("http://127.0.0.1/go");
    out.byte(post);
    out.number(0);
    return out.take();
}

TEST(PageMessage, WhatAPageProcessSendsIsReadStrictlyAsItsKind)
{
    using Kind = PageMessage::Kind;
    const std::string tooMany = std::to_string(web::PageReplyBounds::kMaxCallArguments + 1);
    struct Case {
        const char* name;
        PageMessage message;
        bool holds;
    };
    // The space and name, then one "u" argument more than kMaxCallArguments: with a cap of 8 the
    // list would hold 11 fields.
    std::vector<std::string> manyArguments = {"app", "isApp"};
    manyArguments.resize(2 + web::PageReplyBounds::kMaxCallArguments + 1, "u");
    const Case cases[] = {
        {"ready", {Kind::Ready, {}, 0}, true},
        {"ready with a field", {Kind::Ready, {"x"}, 0}, false},
        {"ready for a request", {Kind::Ready, {}, 3}, false},
        {"a value", {Kind::Result, {"value", "t春"}, 3}, true},
        {"an exception", {Kind::Result, {"exception", "TypeError"}, 3}, true},
        {"a result of three fields", {Kind::Result, {"value", "t", "t"}, 3}, false},
        {"a result neither value nor exception", {Kind::Result, {"maybe", "t"}, 3}, false},
        {"a number cut short", {Kind::Result, {"value", "i12"}, 3}, false},
        {"a truth neither true nor false", {Kind::Result, {"value", "b2"}, 3}, false},
        {"an exception too long", {Kind::Result, {"exception", std::string(5000, 'x')}, 3}, false},
        {"a text of 64 KB", {Kind::Result, {"value", "t" + std::string(64 << 10, 'x')}, 3}, true},
        {"a text past 64 KB", {Kind::Result, {"value", "t" + std::string((64 << 10) + 1, 'x')}, 3}, false},
        {"a heading of level 1", {Kind::Document, {documentOf(0, 1, 0, 0)}, 3}, true},
        {"a heading of level 6", {Kind::Document, {documentOf(0, 6, 1, 1)}, 3}, true},
        {"a heading of level 0", {Kind::Document, {documentOf(0, 0, 0, 0)}, 3}, false},
        {"a heading of level 7", {Kind::Document, {documentOf(0, 7, 0, 0)}, 3}, false},
        {"a heading of level -1", {Kind::Document, {documentOf(0, -1, 0, 0)}, 3}, false},
        {"a paragraph with a level", {Kind::Document, {documentOf(1, 3, 0, 0)}, 3}, false},
        {"a block of no kind", {Kind::Document, {documentOf(3, 0, 0, 0)}, 3}, false},
        {"a control of no kind", {Kind::Document, {documentOf(1, 0, 2, 0)}, 3}, false},
        {"a form's method of no kind", {Kind::Document, {documentOf(1, 0, 0, 2)}, 3}, false},
        {"more spans than a page has", {Kind::Document, {documentOf(1, 0, 0, 0, 0xffffffff)}, 3}, false},
        {"a document of two fields", {Kind::Document, {documentOf(1, 0, 0, 0), ""}, 3}, false},
        {"a call with texts, null and unset", {Kind::NativeCall, {"app", "isApp", "t1", "n", "u"}, 1}, true},
        {"a call of the document", {Kind::NativeCall, {"host", "title"}, 1}, true},
        {"a call with a list", {Kind::NativeCall, {"app", "isApp", "j[1]"}, 1}, false},
        {"a call with a number", {Kind::NativeCall, {"app", "isApp", std::string("i\0\0\0\0\0\0\0\0", 9)}, 1}, false},
        {"a call with too many arguments", {Kind::NativeCall, manyArguments, 1}, false},
        {"a call of no space", {Kind::NativeCall, {"root", "isApp"}, 1}, false},
        {"a call of no name", {Kind::NativeCall, {"app", ""}, 1}, false},
    };
    // Each message goes to the reader for its kind; NativeCall, the only other kind in the list,
    // falls to CallReply.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto& message = c.message;
        switch (message.kind) {
        // A Ready reply has nothing to write back, so only whether it was accepted is checked.
        case Kind::Ready: EXPECT_EQ(web::ReadyReply::read(message).has_value(), c.holds); break;
        case Kind::Result: {
            const auto read = web::ResultReply::read(message);
            ASSERT_EQ(read.has_value(), c.holds);
            // A message that is accepted must encode back to exactly the message it came from, so
            // reading loses nothing.
            EXPECT_TRUE(!read || read->message() == message) << "what is read is written back as it came";
            break;
        }
        case Kind::Document: {
            const auto read = web::DocumentReply::read(message);
            ASSERT_EQ(read.has_value(), c.holds);
            EXPECT_TRUE(!read || read->message() == message) << "what is read is written back as it came";
            break;
        }
        default: {
            const auto read = web::CallReply::read(message);
            ASSERT_EQ(read.has_value(), c.holds);
            EXPECT_TRUE(!read || read->message() == message) << "what is read is written back as it came";
        }
        }
    }
}

TEST(PageMessage, AResultThatIsAListIsReadAsNothingUnread)
{
    // 20,000 empty lists inside one list, each followed by a comma.
    std::string lists = "j[";
    for (int i = 0; i < 20000; ++i) {
        lists += "[],";
    }
    // A short list, an unclosed dictionary, the long list closed properly and the same list never
    // closed; each must give an accepted reply with an unset value and no exception, not a refused
    // one.
    for (const std::string& bytes : {std::string("j[1,2]"), std::string("j{"), lists + "[]]", lists}) {
        const auto read = web::ResultReply::read({PageMessage::Kind::Result, {"value", bytes}, 3});
        ASSERT_TRUE(read) << bytes.substr(0, 10);
        EXPECT_TRUE(read->value.isUnset());
        EXPECT_FALSE(read->exception);
    }
}

// A document of `blocks` paragraphs of `spans` runs of text each and
// `controls` empty links, with this title.
std::string documentOf(const std::string& title, std::uint32_t blocks, std::uint32_t spans, std::uint32_t controls)
{
    // The same caps as the first documentOf, but with the counts of blocks, spans and controls
    // chosen freely.
    return webtest::wireDocument(title, blocks, spans, controls);
}

// Joins `times` copies of `text`; 0 times gives an empty string.
std::string repeated(const std::string& text, std::size_t times)
{
    std::string out;
    for (std::size_t i = 0; i < times; ++i) {
        out += text;
    }
    return out;
}

// Each pair of cases puts the count exactly on a cap and then one past it, so an off-by-one on
// either side fails.
TEST(PageMessage, ADocumentPastItsCapsIsRefusedFromItsCounts)
{
    const auto items = static_cast<std::uint32_t>(web::DocumentCodec::kMaxItems);
    const auto controls = static_cast<std::uint32_t>(web::DocumentCodec::kMaxControls);
    // The title's cap counts units, not bytes: 春 is one unit in three bytes and 😀 two units in
    // four, which is why the emoji cases use units / 2.
    const auto units = web::PageTitle::kMaxUnits;
    struct Case {
        const char* name;
        std::string bytes;
        bool holds;
    };
    const Case cases[] = {
        {"every control there may be", documentOf("", 0, 0, controls), true},
        {"a control more", documentOf("", 0, 0, controls + 1), false},
        {"every item there may be", documentOf("", items / 4, 1, controls), true},
        {"an item more", documentOf("", items / 4 + 1, 1, controls - 1), false},
        {"every block with a span", documentOf("", items / 2, 1, 0), true},
        {"twice the spans", documentOf("", items / 2, 2, 0), false},
        {"a title of the most units, each three bytes", documentOf(repeated("春", units), 0, 0, 0), true},
        {"a title of a unit more", documentOf(repeated("春", units) + "x", 0, 0, 0), false},
        {"a title of the most units, in pairs", documentOf(repeated("😀", units / 2), 0, 0, 0), true},
        {"a title of a pair more", documentOf(repeated("😀", units / 2 + 1), 0, 0, 0), false},
        {"a title of 30 MB", documentOf(std::string(30 << 20, 'x'), 0, 0, 0), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Only whether decode accepts the bytes is checked.
        EXPECT_EQ(web::DocumentCodec::decode(c.bytes).has_value(), c.holds);
    }
}

// However big the page, fit must cut it so that its encoding stays within kMaxBytes, still
// decodes, and keeps the page's first content.
TEST(PageMessage, APageOfAnySizeIsCutToItsBeginningWithinTheCaps)
{
    struct Case {
        const char* name;
        std::string html;
    };
    const Case cases[] = {
        {"110,000 links", repeated("<a href=\"#a\">a</a>", 110000)},
        {"60,000 forms", repeated(R"(<form action="/go"><input name="q" value="1"><button>搜</button></form>)", 60000)},
        {"110,000 paragraphs", repeated("<p>x</p>", 110000)},
        {"a script and text of 6 MB each",
         "<script>var a = '" + std::string(6 << 20, 'a') + "';</script><p>" + std::string(6 << 20, 'p') + "</p>"},
        {"one paragraph of 9 MB, each character three bytes", "<p>" + repeated("保", 3 << 20) + "</p>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const web::HtmlDocument page = web::parseHtml(c.html, "http://127.0.0.1/a.html");
        // fit works on a copy, so the parsed page stays whole to compare against.
        web::HtmlDocument cut = page;
        web::DocumentCodec::fit(cut);
        const std::string bytes = web::DocumentCodec::encode(cut);
        // The limit holds even for pages whose text alone is several times kMaxBytes.
        EXPECT_LE(bytes.size(), web::DocumentCodec::kMaxBytes);
        const auto read = web::DocumentCodec::decode(bytes);
        ASSERT_TRUE(read);
        ASSERT_FALSE(read->blocks().empty());
        // The page's first run of text shows, or its beginning.
        ASSERT_FALSE(read->blocks().front().spans.empty());
        const std::string& shown = read->blocks().front().spans.front().text;
        EXPECT_FALSE(shown.empty());
        // The first span may be shortened but only from its end, and the result must still be
        // valid UTF-8, so a cut never falls inside a three-byte 保.
        EXPECT_TRUE(page.blocks().front().spans.front().text.starts_with(shown));
        EXPECT_TRUE(core::text::isValidUtf8(shown));
        // When the page has controls, the first control and the first span are both kept whole,
        // not shortened.
        if (!page.controls().empty()) {
            ASSERT_FALSE(read->controls().empty());
            EXPECT_EQ(read->controls().front(), page.controls().front());
            ASSERT_FALSE(read->blocks().front().spans.empty());
            EXPECT_EQ(read->blocks().front().spans.front(), page.blocks().front().spans.front());
        }
        // Likewise the first form survives the cut unchanged.
        if (!page.forms().empty()) {
            ASSERT_FALSE(read->forms().empty());
            EXPECT_EQ(read->forms().front(), page.forms().front());
        }
    }
}

TEST(PageMessage, APageReadsBackAsTheSameDocument)
{
    const web::HtmlDocument page = web::parseHtml(R"html(<title>活动</title><h1>春节</h1>
        <form action="/go"><input name="q" value="x"><button name="b" value="1">搜</button></form>
        <p>看 <a href="member.html" onclick="return f()">会员</a></p><script>var a = 1;</script>
        <script src="/app.js"></script>)html",
                                                  "http://127.0.0.1/a.html");
    // 10,000 links give a page with many controls that stays within the caps.
    std::string links;
    for (int i = 0; i < 10000; ++i) {
        links += "<a href=\"#l" + std::to_string(i) + "\">" + std::to_string(i) + "</a>";
    }
    // The pages cover a title, heading, form, link with a handler and scripts; empty buttons;
    // links holding only images; an input with no value; inline and external scripts; heading
    // levels, a list and an empty paragraph; an empty page; and the many links.
    const web::HtmlDocument pages[] = {
        page,
        web::parseHtml("<button></button><button></button><button></button>"),
        web::parseHtml(R"(<a href="#a"><img src="wx.png"></a><a href="#b"><img src="qq.png"></a><a href="#c"></a>)"),
        web::parseHtml(R"(<form action="go"><input name="q"></form>)"),
        web::parseHtml("<script>var a;</script><script src=a.js></script>"),
        web::parseHtml("<h1>1</h1><h6>6</h6><ul><li>一</li></ul><p><br></p>"),
        web::parseHtml(""),
        web::parseHtml(links),
    };
    for (const auto& shown : pages) {
        // Encodes and decodes each page without fit; the checks below compare each part of the
        // document separately.
        const auto read = web::DocumentCodec::decode(web::DocumentCodec::encode(shown));
        ASSERT_TRUE(read) << shown.text();
        EXPECT_EQ(read->title(), shown.title());
        EXPECT_EQ(read->blocks(), shown.blocks());
        EXPECT_EQ(read->controls(), shown.controls());
        EXPECT_EQ(read->scripts(), shown.scripts());
        EXPECT_EQ(read->forms(), shown.forms());
    }
}

TEST(PageMessage, ADocumentCutShortOrPointingOutsideItsListsIsRefused)
{
    const web::HtmlDocument page =
        web::parseHtml(R"html(<form><button>搜</button></form><p><a href="x">会员</a></p>)html");
    const std::string bytes = web::DocumentCodec::encode(page);
    // Every prefix, from no bytes up to all but the last, must be refused rather than read as a
    // shorter document.
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
        EXPECT_FALSE(web::DocumentCodec::decode(bytes.substr(0, cut))) << cut;
    }
    // A byte left over after a whole document is refused as well.
    EXPECT_FALSE(web::DocumentCodec::decode(bytes + "x"));

    // An index (a span's control or a control's form; -1 for none) made
    // one outside its list.
    std::string pointsOutside = bytes;
    // Finds the first index that is -1, meaning none, which this page has because the link belongs
    // to no form.
    const std::size_t formIndex = pointsOutside.find(std::string("\xff\xff\xff\xff", 4));
    ASSERT_NE(formIndex, std::string::npos);
    // Writes over those four bytes in place so the index names an entry past the end of its list,
    // and the length of everything else stays the same.
    pointsOutside.replace(formIndex, 4, std::string("\x07\x00\x00\x00", 4));
    EXPECT_FALSE(web::DocumentCodec::decode(pointsOutside));
}

} // namespace
