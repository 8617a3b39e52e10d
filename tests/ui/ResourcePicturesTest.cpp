// The pictures the app asks for by name are in its resources, at the size
// its screens are laid out for.

#include "platform/core/BoundedFile.h"
#include "platform/core/Bundle.h"
#include "platform/core/Log.h"
#include "platform/core/StbCodec.h"
#include "platform/ui/Image.h"
#include "platform/ui/RemoteImageLoader.h"
#include "tests/support/Driver.h"
#include "tests/support/RefusedFiles.h"
#include "tools/pictures/PictureCatalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace uitest {
namespace {

core::Data fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ResourcePictures, EveryPictureTheAppNamesLoadsAtItsSize)
{
    ui::Image::resetNamed();
    for (const auto& picture : pictures::catalogue()) {
        const auto image = ui::Image::named(picture.name);
        ASSERT_NE(image, nullptr) << picture.name << " is not in resources/images (bash tools/pictures/make.sh)";
        EXPECT_EQ(image->size(), (ui::Size{picture.width, picture.height})) << picture.name;
        EXPECT_EQ(image->scale(), pictures::kScale) << picture.name;

        const auto path = core::Bundle::main().resourcePath() + "/images/" + pictures::fileName(picture);
        std::string error;
        const auto bitmap = core::StbCodec::decode(fileBytes(path), &error);
        ASSERT_TRUE(bitmap) << path << ": " << error;
        EXPECT_EQ(bitmap->width, picture.width * pictures::kScale) << path;
    }
}

TEST(ResourcePictures, TheBackArrowIsDrawnAndClearAround)
{
    const auto& all = pictures::catalogue();
    const auto arrow = std::find_if(all.begin(), all.end(), [](const auto& p) { return p.name == "jiantou"; });
    ASSERT_NE(arrow, all.end());
    std::string error;
    const auto bitmap = core::StbCodec::decode(pictures::encode(*arrow), &error);
    ASSERT_TRUE(bitmap) << error;
    const auto alphaAt = [&](int x, int y) {
        return bitmap->rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(bitmap->width) +
                             static_cast<std::size_t>(x)) * 4 + 3];
    };
    // The arrow's tip (3, 11 in points) is drawn; a corner stays clear.
    EXPECT_GT(alphaAt(6, 22), 200);
    EXPECT_EQ(alphaAt(0, 0), 0);
    EXPECT_EQ(alphaAt(bitmap->width - 1, bitmap->height / 2), 0);
}

// A resource picture's file that is no regular file, or larger than a
// fetched picture may be, is refused unread and at once: no picture (the
// screen shows its placeholder), one log line naming the file, and a sound
// picture beside it still loads.
TEST(ResourcePictures, AFileThatIsNoBoundedRegularFileIsNoPictureAndIsNamed)
{
    namespace fs = std::filesystem;
    const fs::path shipped = fs::path(core::Bundle::main().resourcePath()) / "images";
    Driver app;
    const fs::path images = fs::path(app.homeFolder()) / "resources" / "images";
    fs::create_directories(images);
    fs::copy_file(shipped / "yindaoye2@2x.jpg", images / "yindaoye2@2x.jpg");
    app.setSettings({{"resources", (images.parent_path()).string()}});
    const std::string bound = core::BoundedFile::sizeWords(ui::RemoteImageLoader::kPictureLimit);
    for (const auto kind : apptest::kRefusedKinds) {
        SCOPED_TRACE(apptest::label(kind));
        apptest::makeRefused(images / "yindaoye1@2x.jpg", kind, ui::RemoteImageLoader::kPictureLimit);
        ui::Image::resetNamed();
        core::Log::startCapture();
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(ui::Image::named("yindaoye1.jpg"), nullptr);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
        EXPECT_EQ(core::Log::captured(), std::vector<std::string>{"picture images/yindaoye1@2x.jpg is refused: " +
                                                                  apptest::refusal(kind, bound)});
        const auto sound = ui::Image::named("yindaoye2.jpg");
        ASSERT_NE(sound, nullptr);
        EXPECT_EQ(sound->scale(), 2.0);
    }
    ui::Image::resetNamed();
}

} // namespace
} // namespace uitest
