#include "MainLoopTest.h"

#include "platform/sdk/MessageComposer.h"
#include "platform/sdk/Pasteboard.h"
#include "platform/sdk/UrlOpener.h"

#include <optional>
#include <string>
#include <vector>

namespace {

using sdk::MessageComposer;

class MessageComposerTest : public MainLoopTest {
protected:
    bool present()
    {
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

    EXPECT_TRUE(composer->finish(GetParam()));
    EXPECT_TRUE(results_.empty());
    settle();

    EXPECT_EQ(results_, std::vector<MessageComposer::Result>{GetParam()});
    EXPECT_FALSE(composer->isPresented());
    EXPECT_FALSE(composer->finish(GetParam()));
}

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
    EXPECT_FALSE(present());
    EXPECT_EQ(composer->calls().count("present"), 3u);
}

class PhoneServicesTest : public MainLoopTest {};

TEST_F(PhoneServicesTest, PasteboardKeepsTheLastString)
{
    auto pasteboard = sdk::Pasteboard::shared();
    EXPECT_EQ(pasteboard->string(), "");
    pasteboard->setString("ZQ2016");
    EXPECT_EQ(pasteboard->string(), "ZQ2016");
    EXPECT_EQ(pasteboard->calls().names(), (std::vector<std::string>{"string", "setString", "string"}));
}

TEST_F(PhoneServicesTest, UrlOpenerRecordsEveryUrlAndGivesTheSetAnswer)
{
    auto opener = sdk::UrlOpener::shared();
    EXPECT_TRUE(opener->canOpenURL("tel:400-000-0000"));
    EXPECT_TRUE(opener->openURL("tel:400-000-0000"));
    opener->setAnswer(false);
    EXPECT_FALSE(opener->openURL("itms-apps://itunes.apple.com/app/id000000000"));

    EXPECT_EQ(opener->opened(), std::vector<std::string>{"tel:400-000-0000"});
    EXPECT_EQ(opener->calls().names(), (std::vector<std::string>{"canOpenURL", "openURL", "openURL"}));
    EXPECT_EQ(opener->calls().calls()[2].args[0], core::Value("itms-apps://itunes.apple.com/app/id000000000"));
}

} // namespace
