// The messages between the app and a page process: what one side writes
// the other reads back, in whatever pieces the socket delivers, and bytes
// that are no message break the reader instead of being believed.

#include "platform/core/Json.h"
#include "platform/web/DocumentCodec.h"
#include "platform/web/PageMessageReader.h"
#include "platform/web/ValueCodec.h"
#include "platform/web/WireWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using web::PageMessage;

std::vector<PageMessage> readInPiecesOf(const std::string& bytes, std::size_t piece)
{
    web::PageMessageReader reader;
    std::vector<PageMessage> read;
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
        reader.feed(std::string_view(bytes).substr(at, piece));
        while (auto message = reader.next()) {
            read.push_back(std::move(*message));
        }
    }
    EXPECT_FALSE(reader.failed()) << reader.error();
    EXPECT_EQ(reader.buffered(), 0u);
    return read;
}

TEST(PageMessage, MessagesReadBackWholeInPiecesOfAnySize)
{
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
    for (std::size_t piece : {std::size_t{1}, std::size_t{3}, std::size_t{4096}, bytes.size()}) {
        const auto read = readInPiecesOf(bytes, piece);
        ASSERT_EQ(read.size(), sent.size()) << piece;
        for (std::size_t i = 0; i < sent.size(); ++i) {
            EXPECT_EQ(read[i].kind, sent[i].kind);
            EXPECT_EQ(read[i].fields, sent[i].fields);
        }
    }
}

TEST(PageMessage, BytesThatAreNoMessageBreakTheReaderForGood)
{
    const auto frameOf = [](std::uint32_t length, const std::string& body) {
        web::WireWriter out;
        out.number(length);
        return out.take() + body;
    };
    web::WireWriter twoFieldsOneGiven;
    twoFieldsOneGiven.byte(static_cast<std::uint8_t>(PageMessage::Kind::Result));
    twoFieldsOneGiven.number(1); // the request
    twoFieldsOneGiven.number(2);
    twoFieldsOneGiven.text("value");
    const std::string fields = twoFieldsOneGiven.take();
    const std::string cases[] = {
        frameOf(std::uint32_t{200} << 20, "\x07"),                             // longer than a message may be
        frameOf(1, std::string(1, '\x7f')),                                    // of no known kind
        frameOf(static_cast<std::uint32_t>(fields.size()), fields),            // its fields do not fill it
        frameOf(static_cast<std::uint32_t>(fields.size() + 2), fields + "zz"), // nor does it end with them
    };
    for (const auto& bytes : cases) {
        web::PageMessageReader reader;
        reader.feed(bytes);
        EXPECT_FALSE(reader.next());
        EXPECT_TRUE(reader.failed());
        reader.feed(PageMessage{PageMessage::Kind::Ready, {}}.frame());
        EXPECT_FALSE(reader.next()) << "a broken reader reads nothing more";
    }
}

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
        *core::parseJson(R"({"title":"春","list":[1,2.5,null,"x"]})"),
    };
    for (const auto& value : values) {
        EXPECT_EQ(web::ValueCodec::decode(web::ValueCodec::encode(value)), value) << core::writeJson(value);
    }
    for (const char* bytes : {"", "q", "i123", "n!", "j{", "j12"}) {
        EXPECT_TRUE(web::ValueCodec::decode(bytes).isUnset()) << bytes;
    }
}

TEST(PageMessage, APageReadsBackAsTheSameDocument)
{
    const web::HtmlDocument page(R"html(<title>活动</title><h1>春节</h1>
        <form action="/go"><input name="q" value="x"><button name="b" value="1">搜</button></form>
        <p>看 <a href="member.html" onclick="return f()">会员</a></p><script>var a = 1;</script>
        <script src="/app.js"></script>)html",
                                 "http://127.0.0.1/a.html");
    const auto read = web::DocumentCodec::decode(web::DocumentCodec::encode(page));

    ASSERT_TRUE(read);
    EXPECT_EQ(read->title(), page.title());
    EXPECT_EQ(read->text(), page.text());
    EXPECT_EQ(read->controls(), page.controls());
    EXPECT_EQ(read->scripts(), page.scripts());
    EXPECT_EQ(read->forms(), page.forms());
}

TEST(PageMessage, ADocumentCutShortOrPointingOutsideItsListsIsRefused)
{
    const web::HtmlDocument page(R"html(<form><button>搜</button></form><p><a href="x">会员</a></p>)html");
    const std::string bytes = web::DocumentCodec::encode(page);
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
        EXPECT_FALSE(web::DocumentCodec::decode(bytes.substr(0, cut))) << cut;
    }
    EXPECT_FALSE(web::DocumentCodec::decode(bytes + "x"));

    // An index (a span's control or a control's form; -1 for none) made
    // one outside its list.
    std::string pointsOutside = bytes;
    const std::size_t formIndex = pointsOutside.find(std::string("\xff\xff\xff\xff", 4));
    ASSERT_NE(formIndex, std::string::npos);
    pointsOutside.replace(formIndex, 4, std::string("\x07\x00\x00\x00", 4));
    EXPECT_FALSE(web::DocumentCodec::decode(pointsOutside));
}

} // namespace
