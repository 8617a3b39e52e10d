#include "platform/ui/RemoteImageLoader.h"
#include "tests/ui_lists/LoopbackStage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Product rows and carousels show pictures from the service, with the
// placeholder "ios_morentupian" until they come.
class RemoteImageTest : public liststest::LoopbackStage {
protected:
    void SetUp() override
    {
        LoopbackStage::SetUp();
        ui::RemoteImageLoader::shared().clearCache();
        ui::Image::registerNamed("ios_morentupian", {80, 80});
        placeholder = ui::Image::named("ios_morentupian");
        picture = place(std::make_shared<ui::ImageView>(ui::Rect{10, 10, 80, 80}));
    }

    void TearDown() override
    {
        ui::RemoteImageLoader::shared().clearCache();
        LoopbackStage::TearDown();
    }

    ui::ImagePtr placeholder;
    std::shared_ptr<ui::ImageView> picture;
};

TEST_F(RemoteImageTest, ShowsThePlaceholderUntilThePictureHasCome)
{
    ui::ImagePtr reported;
    bool done = false;
    ui::RemoteImageLoader::shared().load(*picture, url("images/pixel.png"), placeholder, [&](ui::ImagePtr image) {
        reported = image;
        done = true;
    });
    EXPECT_EQ(picture->image(), placeholder);
    EXPECT_EQ(picture->imageURL(), url("images/pixel.png"));

    ASSERT_TRUE(app.runUntil([&] { return done; }));
    ASSERT_NE(picture->image(), nullptr);
    EXPECT_EQ(picture->image(), reported);
    EXPECT_EQ(picture->image()->size(), (ui::Size{1, 1}));
}

TEST_F(RemoteImageTest, APictureOnceLoadedShowsAtOnceNextTime)
{
    bool done = false;
    ui::RemoteImageLoader::shared().load(*picture, url("images/pixel.png"), placeholder,
                                         [&](ui::ImagePtr) { done = true; });
    ASSERT_TRUE(app.runUntil([&] { return done; }));
    const auto requests = service.requestCount();

    auto second = place(std::make_shared<ui::ImageView>(ui::Rect{100, 10, 80, 80}));
    ui::RemoteImageLoader::shared().load(*second, url("images/pixel.png"), placeholder);
    EXPECT_EQ(second->image(), picture->image());
    EXPECT_EQ(service.requestCount(), requests);
}

TEST_F(RemoteImageTest, AMissingOrBrokenPictureLeavesThePlaceholder)
{
    const char* paths[] = {"images/missing.png", "agreement.html"};
    for (const char* path : paths) {
        bool done = false;
        ui::ImagePtr reported = placeholder;
        ui::RemoteImageLoader::shared().load(*picture, url(path), placeholder, [&](ui::ImagePtr image) {
            reported = image;
            done = true;
        });
        ASSERT_TRUE(app.runUntil([&] { return done; })) << path;
        EXPECT_EQ(reported, nullptr) << path;
        EXPECT_EQ(picture->image(), placeholder) << path;
    }
}

TEST_F(RemoteImageTest, AReusedRowShowsOnlyItsLatestPicture)
{
    // A cell scrolled away and reused asks for another picture before the
    // first has come; the first must not land on it.
    bool firstDone = false;
    bool secondDone = false;
    ui::RemoteImageLoader::shared().load(*picture, url("images/pixel.png"), placeholder,
                                         [&](ui::ImagePtr) { firstDone = true; });
    ui::RemoteImageLoader::shared().load(*picture, url("images/missing.png"), placeholder,
                                         [&](ui::ImagePtr) { secondDone = true; });
    ASSERT_TRUE(waitForTransfers());
    EXPECT_TRUE(secondDone);
    EXPECT_FALSE(firstDone);
    EXPECT_EQ(picture->image(), placeholder);
    EXPECT_EQ(picture->imageURL(), url("images/missing.png"));
}

TEST_F(RemoteImageTest, AViewGoneBeforeThePictureComesIsLeftAlone)
{
    bool called = false;
    ui::RemoteImageLoader::shared().load(*picture, url("images/pixel.png"), placeholder,
                                         [&](ui::ImagePtr) { called = true; });
    screenView().removeAllSubviews();
    picture.reset();
    ASSERT_TRUE(waitForTransfers());
    EXPECT_FALSE(called);
}

} // namespace
