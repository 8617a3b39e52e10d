/*
 * Checks how RemoteImageLoader fills an ImageView. The loader puts the placeholder on the view
 * during the load call. It then fetches the address from the stage's loopback service and swaps in
 * the decoded picture, or reports null and keeps the placeholder when the address, the answer or
 * the bytes are rejected. Each test drives the shared loader and then waits on the driver with
 * runUntil or waitForTransfers, so callbacks and view changes are checked only after the service
 * has answered. The last test moves the driver's clock past kAskAgainAfterMs to separate pictures
 * refused for the session from failed fetches that rest for a while.
 */
#include "platform/ui/RemoteImageLoader.h"
#include "tests/support/FailingJobs.h"
#include "tests/support/HostilePictures.h"
#include "tests/ui_lists/LoopbackStage.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace {

// Product rows and carousels show pictures from the service, with the
// placeholder "ios_morentupian" until they come.
class RemoteImageTest : public liststest::LoopbackStage {
protected:
    // The stage must be set up before anything is placed on its screen. The placeholder is
    // registered by name before Image::named looks it up, and the view under test is 80 by 80 like
    // the placeholder.
    void SetUp() override
    {
        LoopbackStage::SetUp();
        // The loader is reached through shared() in every test, so its cache is emptied here and
        // in TearDown. Without this, a picture cached by one test would show at once in the next,
        // and the request counts would be off.
        ui::RemoteImageLoader::shared().clearCache();
        ui::Image::registerNamed("ios_morentupian", {80, 80});
        placeholder = ui::Image::named("ios_morentupian");
        picture = place(std::make_shared<ui::ImageView>(ui::Rect{10, 10, 80, 80}));
    }

    void TearDown() override
    {
        // Emptied before the stage goes down, so that no cached picture outlives the test that
        // fetched it.
        ui::RemoteImageLoader::shared().clearCache();
        LoopbackStage::TearDown();
    }

    // The bytes of the service's one-pixel picture.
    std::string pngBytes()
    {
        std::string bytes;
        bool done = false;
        // The lambdas capture bytes and done by reference. That works because runUntil below keeps
        // the call on this frame until one of them has run. On an error, done is still set, and
        // the returned string stays empty.
        client->get(
            url("images/pixel.png"), 3000,
            [&](int, const std::string&, const std::string& body) {
                bytes = body;
                done = true;
            },
            [&](const net::Error&) { done = true; });
        // EXPECT rather than ASSERT: gtest's ASSERT macros return from the function, which a
        // helper that returns a string cannot do.
        EXPECT_TRUE(app.runUntil([&] { return done; }));
        return bytes;
    }

    // Both are replaced in SetUp for each test. picture is also reset and replaced inside some
    // tests.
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
    // Checked before the driver runs anything, so the placeholder and the address are set
    // synchronously by load itself.
    EXPECT_EQ(picture->image(), placeholder);
    EXPECT_EQ(picture->imageURL(), url("images/pixel.png"));

    // The callback's image and the view's image must be the same object, and the one-pixel file
    // decodes to a 1 by 1 size.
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
    // Taken after the first fetch, so any further request from the second view would raise it.
    const auto requests = service.requestCount();

    auto second = place(std::make_shared<ui::ImageView>(ui::Rect{100, 10, 80, 80}));
    // Compared without running the driver: a cached picture lands on the new view within this load
    // call, and no request reaches the service.
    ui::RemoteImageLoader::shared().load(*second, url("images/pixel.png"), placeholder);
    EXPECT_EQ(second->image(), picture->image());
    EXPECT_EQ(service.requestCount(), requests);
}

TEST_F(RemoteImageTest, AMissingOrBrokenPictureLeavesThePlaceholder)
{
    // One path the service does not have, and one that is served but is a page rather than a
    // picture. Both must end in a null report.
    const char* paths[] = {"images/missing.png", "agreement.html"};
    for (const char* path : paths) {
        bool done = false;
        // Starting from the placeholder rather than null means the check below proves that the
        // callback itself passed null.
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
    // Waiting for both transfers to finish, rather than for secondDone alone, shows that the first
    // callback was dropped and not merely still pending.
    ASSERT_TRUE(waitForTransfers());
    EXPECT_TRUE(secondDone);
    EXPECT_FALSE(firstDone);
    EXPECT_EQ(picture->image(), placeholder);
    // The view keeps the placeholder because the later address is missing, even though the earlier
    // one would have given a picture.
    EXPECT_EQ(picture->imageURL(), url("images/missing.png"));
}

TEST_F(RemoteImageTest, AnAddressSetOnTheViewIsLoaded)
{
    // Setting the address on the view starts the same load: the placeholder is in place at once,
    // and the fetched picture follows.
    picture->setImageURL(url("images/pixel.png"), placeholder);
    EXPECT_EQ(picture->image(), placeholder);
    ASSERT_TRUE(waitForTransfers());
    ASSERT_NE(picture->image(), nullptr);
    // A picture loaded from the network carries its address as its name.
    EXPECT_EQ(picture->image()->name(), url("images/pixel.png"));
    EXPECT_EQ(picture->image()->size(), (ui::Size{1, 1}));
    EXPECT_EQ(picture->imageURL(), url("images/pixel.png"));
}

TEST_F(RemoteImageTest, OnlyWebAddressesAreAskedFor)
{
    // Addresses with a file, ftp or unknown scheme, a relative path, a scheme with nothing after
    // it, and an empty string.
    const std::string addresses[] = {
        "file:///etc/passwd", "ftp://127.0.0.1/images/pixel.png", "images/pixel.png", "tq:order", "http://", ""};
    for (const auto& address : addresses) {
        SCOPED_TRACE(address);
        bool done = false;
        ui::ImagePtr reported = placeholder;
        ui::RemoteImageLoader::shared().load(*picture, address, placeholder, [&](ui::ImagePtr image) {
            reported = image;
            done = true;
        });
        // done is checked without running the driver, so each of these is turned down inside load,
        // with a synchronous null report.
        EXPECT_TRUE(done);
        EXPECT_EQ(reported, nullptr);
        EXPECT_EQ(picture->image(), placeholder);
    }
    ASSERT_TRUE(waitForTransfers());
    // After waiting for any transfers, the service has seen no request at all from the six loads.
    EXPECT_EQ(service.requestCount(), 0U);
}

TEST_F(RemoteImageTest, APictureLongerThanItsBoundLeavesThePlaceholder)
{
    // One byte over kPictureLimit. The first eight bytes are the PNG signature and the rest are
    // zeros, so the length is what the loader must object to.
    std::string body(ui::RemoteImageLoader::kPictureLimit + 1, '\0');
    const std::string png = "\x89PNG\r\n\x1a\n";
    body.replace(0, png.size(), png);
    service.answerRaw("images/huge.png", fixture::Response{200, "image/png", body, 0});
    picture->setImageURL(url("images/huge.png"), placeholder);
    ASSERT_TRUE(waitForTransfers());
    EXPECT_EQ(picture->image(), placeholder);
}

TEST_F(RemoteImageTest, APictureSetMeanwhileIsNotReplacedByALateOne)
{
    // A photo the member picks shows at once, whatever the stored one does.
    service.answerRaw("images/slow.png", fixture::Response{200, "image/png", pngBytes(), 300});
    // The picture set by hand right after the address takes the view's address away, as the empty
    // imageURL below shows. The slow answer that arrives later is then not shown.
    picture->setImageURL(url("images/slow.png"), placeholder);
    auto picked = std::make_shared<ui::Image>("picked photo", ui::Size{640, 480});
    picture->setImage(picked);
    ASSERT_TRUE(waitForTransfers());
    EXPECT_EQ(picture->image(), picked);
    EXPECT_EQ(picture->imageURL(), "");
}

TEST_F(RemoteImageTest, AViewGoneBeforeThePictureComesIsLeftAlone)
{
    bool called = false;
    ui::RemoteImageLoader::shared().load(*picture, url("images/pixel.png"), placeholder,
                                         [&](ui::ImagePtr) { called = true; });
    // The screen lets go of its subviews and the fixture drops its own reference, before the
    // transfer completes.
    screenView().removeAllSubviews();
    picture.reset();
    ASSERT_TRUE(waitForTransfers());
    // The transfer still finishes, but the callback is not run for a view that is gone.
    EXPECT_FALSE(called);
}

// Pictures from the network that the image reader would refuse unread keep
// the placeholder as any bad picture does; a good one whose tables come late
// shows.
TEST_F(RemoteImageTest, APictureTheImageReaderRefusesLeavesThePlaceholder)
{
    int index = 0;
    for (const auto& c : apptest::hostilePictures()) {
        SCOPED_TRACE(c.label);
        // Each case gets its own path, so a picture cached or refused in one case cannot decide
        // the outcome of the next.
        const std::string path = "images/hostile" + std::to_string(index++);
        service.answerRaw(path, fixture::Response{200, "image/jpeg", std::string(c.bytes.begin(), c.bytes.end()), 0});
        bool done = false;
        ui::ImagePtr reported = placeholder;
        ui::RemoteImageLoader::shared().load(*picture, url(path), placeholder, [&](ui::ImagePtr image) {
            reported = image;
            done = true;
        });
        ASSERT_TRUE(app.runUntil([&] { return done; }));
        // Good cases decode to 2 by 1 and show. The others report null and keep the placeholder.
        if (c.good) {
            ASSERT_NE(reported, nullptr);
            EXPECT_EQ(picture->image(), reported);
            EXPECT_EQ(picture->image()->size(), (ui::Size{2, 1}));
        } else {
            EXPECT_EQ(reported, nullptr);
            EXPECT_EQ(picture->image(), placeholder);
        }
    }
}

// How each way of getting no picture is remembered: a picture refused (by
// the image reader's guard or by its size) is never asked for again in the
// session; a fetch that failed (an answer that is no success, a transfer
// dropped on the way, a check of its bytes that itself failed, no answer at
// all) is asked for again by the next view once kAskAgainAfterMs have
// passed, and not before.
TEST_F(RemoteImageTest, OnlyARefusedPictureIsRememberedForTheSession)
{
    const auto hostile = apptest::hostilePictures().front();
    // The session-refusal check below relies on the first hostile picture being one the reader
    // rejects.
    ASSERT_FALSE(hostile.good);
    // The same oversized PNG as in APictureLongerThanItsBoundLeavesThePlaceholder.
    std::string huge(ui::RemoteImageLoader::kPictureLimit + 1, '\0');
    huge.replace(0, 8, "\x89PNG\r\n\x1a\n");
    // A valid pixel whose connection the service drops, so the failure comes from the transfer and
    // not from the bytes.
    fixture::Response dropped{200, "image/png", pngBytes(), 0};
    dropped.dropConnection = true;
    struct Case {
        std::string path;
        fixture::Response answer;
        // Whether the loader should remember the address as refused for the rest of the session,
        // rather than let it rest.
        bool refused;
        bool checkFails = false; // the picture's check throws on its worker
    };
    const Case cases[] = {
        {"images/hostile", {200, "image/jpeg", std::string(hostile.bytes.begin(), hostile.bytes.end()), 0}, true},
        {"images/huge.png", {200, "image/png", huge, 0}, true},
        {"images/busy.png", {503, "text/plain", "busy", 0}, false},
        {"images/gone.png", {404, "text/plain", "not here", 0}, false},
        {"images/dropped.png", dropped, false},
        {"images/unchecked.png", {200, "image/png", pngBytes(), 0}, false, true},
    };
    // Each case goes through three steps. First, two views load together and both get null. Next,
    // a reload at once, and another one unit short of kAskAgainAfterMs, both return null without a
    // request. Last, once that time has passed and a good pixel is served, a failed fetch is asked
    // again and shows, while a refused picture is not asked again.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        service.answerRaw(c.path, c.answer);
        // Counts only this case's requests, since the cases share the same service.
        service.clearRequests();
        // The optional bounds the forced failure of the picture's check: it is set only for the
        // unchecked case and reset before the retry.
        std::optional<uitest::FailingJobs> failing;
        if (c.checkFails) {
            failing.emplace("check the picture " + url(c.path));
        }
        auto second = place(std::make_shared<ui::ImageView>(ui::Rect{100, 10, 80, 80}));
        int nulls = 0;
        // Shared by every load in the case, so nulls counts the null reports across both views and
        // the later reloads.
        const auto counted = [&](ui::ImagePtr image) { nulls += image ? 0 : 1; };
        ui::RemoteImageLoader::shared().load(*picture, url(c.path), placeholder, counted);
        ui::RemoteImageLoader::shared().load(*second, url(c.path), placeholder, counted);
        ASSERT_TRUE(waitForTransfers());
        EXPECT_EQ(nulls, 2);
        EXPECT_EQ(ui::RemoteImageLoader::shared().isRefused(url(c.path)), c.refused);
        // One fetch for both views (a dropped transfer may be tried twice on the way).
        const auto asked = service.requestCount();
        EXPECT_GE(asked, 1u);

        // At once: the placeholder, with nothing asked.
        ui::RemoteImageLoader::shared().load(*second, url(c.path), placeholder, counted);
        // Reaches three without waiting, so a remembered failure answers inside load.
        EXPECT_EQ(nulls, 3);
        EXPECT_EQ(second->image(), placeholder);
        // One unit short of the rest period: the address still rests, and the service sees no new
        // request.
        app.advance(ui::RemoteImageLoader::kAskAgainAfterMs - 1);
        ui::RemoteImageLoader::shared().load(*second, url(c.path), placeholder, counted);
        ASSERT_TRUE(waitForTransfers());
        EXPECT_EQ(nulls, 4);
        EXPECT_EQ(service.requestCount(), asked);

        // Later, served: a failed fetch is asked again and shows; a refused
        // picture is not asked again.
        failing.reset();
        // Together with the earlier advance, this makes exactly kAskAgainAfterMs.
        app.advance(1);
        const std::string served = pngBytes();
        // The case's own answer is replaced by a good pixel, so a retried fetch can only succeed.
        service.clearAnswers(c.path);
        service.answerRaw(c.path, {200, "image/png", served, 0});
        service.clearRequests();
        bool done = false;
        ui::RemoteImageLoader::shared().load(*second, url(c.path), placeholder, [&](ui::ImagePtr) { done = true; });
        ASSERT_TRUE(app.runUntil([&] { return done; }));
        ASSERT_TRUE(waitForTransfers());
        // Refused: no request, and the placeholder stays. Failed: one request, and the picture
        // shows.
        EXPECT_EQ(service.requestCount(), c.refused ? 0u : 1u);
        EXPECT_EQ(second->image() == placeholder, c.refused);
        // Both views go, and a fresh one takes picture's place, so the next case starts with no
        // view that holds an earlier address.
        screenView().removeAllSubviews();
        picture = place(std::make_shared<ui::ImageView>(ui::Rect{10, 10, 80, 80}));
    }

    // No answer at all: not refused, asked again later.
    fixture::FixtureService closed;
    ASSERT_TRUE(closed.start());
    const std::string unanswered = closed.baseURL() + "images/pixel.png";
    closed.stop();
    bool done = false;
    ui::RemoteImageLoader::shared().load(*picture, unanswered, placeholder, [&](ui::ImagePtr) { done = true; });
    ASSERT_TRUE(app.runUntil([&] { return done; }));
    EXPECT_FALSE(ui::RemoteImageLoader::shared().isRefused(unanswered));
    // A fetch with no answer rests but is not refused. Once kAskAgainAfterMs has passed on the
    // clock, it no longer rests.
    EXPECT_TRUE(ui::RemoteImageLoader::shared().isResting(unanswered));
    app.advance(ui::RemoteImageLoader::kAskAgainAfterMs);
    EXPECT_FALSE(ui::RemoteImageLoader::shared().isResting(unanswered));
}

} // namespace
