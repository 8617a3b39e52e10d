// Both ends of a page process's socket: a message goes whole however the
// socket cuts it, a wait ends when the other side goes or the watch says
// stop, and bytes that are no message break the connection.

#include "platform/web/shared/PageConnection.h"
#include "platform/web/shared/PageReplies.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <vector>

namespace {

using web::PageConnection;
using web::PageMessage;

struct Pair {
    Pair()
    {
        int ends[2];
        EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
        app = std::make_unique<PageConnection>(ends[0], &web::PageReplyBounds::largestFrame);
        page = std::make_unique<PageConnection>(ends[1]);
    }
    std::unique_ptr<PageConnection> app;
    std::unique_ptr<PageConnection> page;
};

TEST(PageConnection, MessagesLargerThanTheSocketHoldsArriveWholeAndInOrder)
{
    Pair pair;
    const std::vector<PageMessage> sent = {
        web::ReadyReply{}.message(),
        {PageMessage::Kind::Document, {std::string(4 << 20, 'x')}, 1},
        {PageMessage::Kind::NativeCall, {PageMessage::kAppSpace, "isApp", "t春"}, 1},
    };
    std::thread page([&] {
        for (const auto& message : sent) {
            EXPECT_EQ(pair.page->send(message.frame()), PageConnection::Status::Done);
        }
        pair.page->close();
    });
    std::vector<PageMessage> read;
    std::optional<PageMessage> message;
    while (pair.app->receive(message) == PageConnection::Status::Done) {
        read.push_back(std::move(*message));
    }
    page.join();
    EXPECT_EQ(read, sent);
}

TEST(PageConnection, AWaitEndsWhenTheWatchSaysStopAndBytesThatAreNoMessageBreakIt)
{
    Pair pair;
    std::optional<PageMessage> message;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(50);
    EXPECT_EQ(pair.app->receive(message, [&] { return std::chrono::steady_clock::now() < until; }),
              PageConnection::Status::Stopped);

    // A kind the page never sends, refused by its first bytes.
    ASSERT_EQ(pair.page->send(PageMessage{PageMessage::Kind::Setup, {"x"}, 1}.frame()), PageConnection::Status::Done);
    EXPECT_EQ(pair.app->receive(message), PageConnection::Status::Broken);
    EXPECT_FALSE(pair.app->error().empty());
    EXPECT_EQ(pair.app->receive(message), PageConnection::Status::Broken) << "broken for good";
}

} // namespace
