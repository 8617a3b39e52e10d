#include "MainLoopTest.h"

#include "platform/sdk/MessageComposer.h"

#include <optional>
#include <string>
#include <vector>

namespace {

using sdk::MessageComposer;

class MessageComposerTest : public MainLoopTest {
protected:
    bool present()
    {
        // Returns whether the composer was shown; each result is appended to results_ when the
        // main loop runs it.
        return MessageComposer::shared()->present("下载链接", {"13800000000", "13900000000"},
                                                  [this](MessageComposer::Result r) { results_.push_back(r); });
    }

    std::vector<MessageComposer::Result> results_;
};

class ComposerResult : public MessageComposerTest, public testing::WithParamInterface<MessageComposer::Result> {};

TEST_P(ComposerResult, ReachesTheAppOnTheMainLoop)
{
    ASSERT_TRUE(present());
    auto composer = MessageComposer::shared();
    EXPECT_EQ(composer->body(), "下载链接");
    EXPECT_EQ(composer->recipients(), (std::vector<std::string>{"13800000000", "13900000000"}));

    // finish returns true while the composer is shown; once closed, a second finish returns false.
    EXPECT_TRUE(composer->finish(GetParam()));
    EXPECT_TRUE(results_.empty());
    settle();

    EXPECT_EQ(results_, std::vector<MessageComposer::Result>{GetParam()});
    EXPECT_FALSE(composer->isPresented());
    EXPECT_FALSE(composer->finish(GetParam()));
}

// Every result value must be carried through unchanged.
INSTANTIATE_TEST_SUITE_P(Results, ComposerResult,
                         testing::Values(MessageComposer::Result::Cancelled, MessageComposer::Result::Sent,
                                         MessageComposer::Result::Failed));

TEST_F(MessageComposerTest, NothingIsShownWhenThePhoneCannotSendOrOneIsShowing)
{
    auto composer = MessageComposer::shared();
    composer->setCanSendText(false);
    EXPECT_FALSE(composer->canSendText());
    EXPECT_FALSE(present());

    composer->setCanSendText(true);
    EXPECT_TRUE(present());
    // A second present while one is showing is refused, yet all three calls, refused ones
    // included, are recorded.
    EXPECT_FALSE(present());
    EXPECT_EQ(composer->calls().count("present"), 3u);
}

} // namespace
