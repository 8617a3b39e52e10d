// The profile as the member changes it: the rows from the service, the
// nickname through the editor, the gender sheet, the home city on the
// area picker, the avatar from the photo library or the camera, and the
// attestation it opens.

#include "account/ZQAgentAtestVC.h"
#include "account/ZQTextEditVC.h"
#include "account/ZQUserAvatarCell.h"
#include "account/ZQUserInfoEditVC.h"
#include "platform/ui/CameraAuthorization.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "shell/ZQUtils.h"
#include "tests/account/PhotoSteps.h"
#include "tests/support/AppSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

namespace {

// The profile answer the edit screen asks for when it opens. Tests count requests to it: a
// successful save leaves two, the one made on opening and the one made afterwards.
constexpr const char* kInfo = "safe/safe-my/info";
constexpr const char* kProfileUpdatePath = "safe/safe-my/update-info";
constexpr const char* kAvatar = "safe/safe-my/avatar-info";

// The caller's fields are joined after a trailing comma. They must be one or more JSON members,
// because an empty string would leave that comma and the JSON would not parse. For example,
// profile(R"("Gender":"1")") gives ..."BaseCity":"浙江省杭州市","Gender":"1"}}.
std::string profile(const std::string& fields)
{
    return R"({"flag":1,"msg":"","data":{"MemberID":"1001","MemberName":"王小明","BaseCity":"浙江省杭州市",)" + fields +
           "}}";
}

class ProfileTest : public testing::Test {
protected:
    // Each test starts logged in, so the screen's requests carry the session token that the first
    // test checks.
    void SetUp() override { app.startLoggedIn(); }

    // A fresh edit screen is pushed and its pending answers are awaited before any row is read.
    // Any app.answer for kInfo must therefore be set before calling this.
    void open()
    {
        auto screen = std::make_shared<ZQUserInfoEditVC>();
        screen->hidesBottomBarWhenPushed = true;
        app.open(screen);
        app.waitForAnswers();
    }

    // The tests read section 0 as avatar, nickname, gender, mobile and home city, in that order.
    // Section 1 holds the certification row.
    std::string detail(int section, int row)
    {
        return app.table().cellForRowAtIndexPath({section, row})->detailTextLabel().text();
    }

    // This is valid only while the edit screen is on top. Otherwise the reference dynamic_cast
    // throws std::bad_cast.
    ZQUserInfoEditVC& screen() { return dynamic_cast<ZQUserInfoEditVC&>(*app.topScreen()); }
    // Whether the window draws the toolbar's Done item.
    bool doneShown() { return app.describe().find("[Done]") != std::string::npos; }

    // Counts the "LocalUserInfoRefreshed" notices posted so far. A successful save adds one and a
    // refused save adds none.
    int refreshes() const
    {
        const auto posted = app.posted();
        return static_cast<int>(std::count(posted.begin(), posted.end(), "LocalUserInfoRefreshed"));
    }

    apptest::AppSession app;
};

TEST_F(ProfileTest, ShowsTheProfileFromTheService)
{
    app.answer(kInfo, profile(R"("Gender":"1","Mobile":"13800138000","Status":"0")"));
    open();
    EXPECT_EQ(app.topScreen()->title(), "我的资料");
    EXPECT_EQ(detail(0, 1), "王小明");
    // Gender "1" shows as 男. The gender sheet below sends 女 as Sex "0".
    EXPECT_EQ(detail(0, 2), "男");
    EXPECT_EQ(detail(0, 3), "13800138000");
    EXPECT_EQ(detail(0, 4), "浙江省杭州市");
    EXPECT_EQ(detail(1, 0), "未认证");
    // The profile request carries the logged-in session's token.
    EXPECT_EQ(app.requestsTo(kInfo).at(0).field("Token"), apptest::AppSession::kToken);
}

TEST_F(ProfileTest, AnEmptyMobileShowsABlankAndAnAbsentGenderShowsFemale)
{
    app.answer(kInfo, profile(R"("Mobile":"","Status":"7")"));
    open();
    // With no Gender field, the row falls to 女.
    EXPECT_EQ(detail(0, 2), "女");
    // An empty Mobile is drawn as a single space, not as an empty string.
    EXPECT_EQ(detail(0, 3), " ");
    EXPECT_EQ(detail(1, 0), "实名认证");
}

TEST_F(ProfileTest, ANewNicknameShowsAtOnceAndIsSavedWithTheGenderKept)
{
    app.answer(kInfo, profile(R"("Gender":"0","Mobile":"13800138000","Status":"0")"));
    open();
    app.tapRow({0, 1});
    app.settle();
    ASSERT_EQ(app.topScreen()->title(), "昵称");
    app.typeInto(app.findByName("textField"), "小明同学");
    // This is registered before saving, so the profile asked for again after the save already
    // carries the new nickname.
    app.answer(kInfo, R"({"flag":1,"msg":"","data":{"MemberName":"小明同学","Gender":"0","Status":"0"}})");
    app.tapBarItem("保存");
    // The row changes as soon as the editor hands the text back, before the update has gone out.
    EXPECT_EQ(detail(0, 1), "小明同学");
    // Moving the clock on first lets the editor finish closing, and then the update and the
    // refetch are awaited.
    app.advance(1000);
    app.waitForAnswers();

    const auto sent = app.requestsTo(kProfileUpdatePath);
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0].field("MemberName"), "小明同学");
    // The save resends the gender from the first answer unchanged, here "0".
    EXPECT_EQ(sent[0].field("Sex"), "0");
    // A nickname save sends none of the three home-area ids.
    EXPECT_EQ(sent[0].field("HomeProvinceID"), std::nullopt);
    EXPECT_EQ(sent[0].field("HomeCityID"), std::nullopt);
    EXPECT_EQ(sent[0].field("HomeAreaID"), std::nullopt);
    EXPECT_EQ(refreshes(), 1);
    EXPECT_EQ(app.requestsTo(kInfo).size(), 2U);
}

TEST_F(ProfileTest, ARefusedNicknameStaysShownWithTheServersMessage)
{
    // The service refuses with flag 0. Its msg is what the member should see.
    app.answer(kProfileUpdatePath, R"({"flag":0,"msg":"昵称不可用","data":null})");
    open();
    app.tapRow({0, 1});
    app.settle();
    app.typeInto(app.findByName("textField"), "管理员");
    app.tapBarItem("保存");
    app.advance(1000);
    app.waitForAnswers();
    // The refused nickname stays in the row and is not rolled back.
    EXPECT_EQ(detail(0, 1), "管理员");
    EXPECT_EQ(app.toastTexts(), std::vector<std::string>{"昵称不可用"});
    // No refresh notice is posted, unlike after the accepted save.
    EXPECT_EQ(refreshes(), 0);
    // Moves the clock past the toast, so nothing is left showing when the test ends.
    app.advance(2500);
}

TEST_F(ProfileTest, TheGenderSheetSavesTheChoice)
{
    open();
    // With no answer set, the session's default profile shows 男.
    EXPECT_EQ(detail(0, 2), "男");
    app.tapRow({0, 2});
    ASSERT_EQ(app.alertTitles(), std::vector<std::string>{"选择性别"});
    // The service keeps the new sex: the profile asked again after the save
    // may come back before the row is read.
    app.answer(kInfo, profile(R"("Gender":"0","Mobile":"13800138000","Status":"0")"));
    app.tapAlertButton("女");
    EXPECT_EQ(detail(0, 2), "女");
    app.waitForAnswers();
    ASSERT_EQ(app.requestsTo(kProfileUpdatePath).size(), 1U);
    EXPECT_EQ(app.requestsTo(kProfileUpdatePath)[0].field("Sex"), "0");
    // This still reads 女 after the refetch, because the registered answer carries Gender "0".
    EXPECT_EQ(detail(0, 2), "女");

    app.tapRow({0, 2});
    // Cancelling the sheet sends no second update.
    app.tapAlertButton("取消");
    EXPECT_EQ(app.requestsTo(kProfileUpdatePath).size(), 1U);
}

TEST_F(ProfileTest, TheHomeCityFromTheWheelsShowsProvinceAndCityAndSendsTheThreeIds)
{
    open();
    app.tapRow({0, 4});
    // The picker appears only after its 400 ms slide, so it is looked for only then.
    app.advance(400);
    ASSERT_NE(screen().locatePicker(), nullptr);
    EXPECT_EQ(screen().locatePicker()->tag(), ZQUserInfoEditVC::kPickerTag);
    auto& wheels = *screen().locatePicker()->locatePicker();
    app.turnWheel(wheels, 0, 18);
    app.turnWheel(wheels, 1, 2);
    // Turning the wheels alone saves nothing; only Done sends the update.
    EXPECT_TRUE(app.requestsTo(kProfileUpdatePath).empty());
    // The service keeps the new city: the profile asked again after the save
    // may come back while Done is still being handled.
    app.answer(kInfo,
               R"({"flag":1,"msg":"","data":{"MemberID":"1001","MemberName":"王小明","BaseCity":"广东省深圳市"}})");
    app.tapToolbarItem("Done");
    // Shown at once; the next profile answer brings the service's own text.
    EXPECT_EQ(detail(0, 4), "广东省深圳市");
    app.advance(400);
    // After another 400 ms the picker has been taken down.
    EXPECT_EQ(screen().locatePicker(), nullptr);
    app.waitForAnswers();
    const auto sent = app.requestsTo(kProfileUpdatePath);
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0].field("HomeProvinceID"), "440000");
    EXPECT_EQ(sent[0].field("HomeCityID"), "440300");
    EXPECT_EQ(sent[0].field("HomeAreaID"), "440303");
    // The unchanged nickname is resent along with the three ids.
    EXPECT_EQ(sent[0].field("MemberName"), "王小明");
}

TEST_F(ProfileTest, TheToolbarsDoneIsOutOfSightUntilTheWheelsShowAndGoesAfterDone)
{
    open();
    EXPECT_FALSE(doneShown()) << app.describe();
    // tapToolbarItem returns false when no Done item is drawn. That lets the test prove the item
    // is absent, not merely unseen.
    EXPECT_FALSE(app.tapToolbarItem("Done"));

    app.tapRow({0, 4});
    app.advance(400);
    ASSERT_NE(screen().locatePicker(), nullptr);
    EXPECT_TRUE(doneShown()) << app.describe();

    ASSERT_TRUE(app.tapToolbarItem("Done"));
    app.advance(400);
    app.waitForAnswers();
    EXPECT_EQ(screen().locatePicker(), nullptr);
    EXPECT_FALSE(doneShown()) << app.describe();
    EXPECT_FALSE(app.tapToolbarItem("Done"));
    // Done sends exactly one update even with the wheels untouched, and the later failed tap adds
    // nothing.
    EXPECT_EQ(app.requestsTo(kProfileUpdatePath).size(), 1U);
}

TEST_F(ProfileTest, ClosingThePickerWithoutDoneSavesNothing)
{
    open();
    app.tapRow({0, 4});
    app.advance(400);
    app.turnWheel(*screen().locatePicker()->locatePicker(), 0, 3);
    // A background tap closes the picker without going through Done.
    app.tapBackground();
    app.advance(400);
    EXPECT_EQ(screen().locatePicker(), nullptr);
    EXPECT_TRUE(app.requestsTo(kProfileUpdatePath).empty());
    // The row keeps the city from the profile answer.
    EXPECT_EQ(detail(0, 4), "浙江省杭州市");
}

TEST_F(ProfileTest, APhotoFromTheLibraryIsUploadedUprightAtFiveHundredSquare)
{
    open();
    app.tapRow({0, 0});
    app.tapAlertButton("从相册选取");
    app.settle();
    auto* picker = accounttest::shownPicker(app);
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->sourceType(), ui::ImagePickerController::SourceType::PhotoLibrary);
    EXPECT_TRUE(picker->allowsEditing());
    // A 3000 by 2000 photo is picked, so the square 500 by 500 upload below shows that the size
    // comes from the screen and not from the source.
    accounttest::pickPhoto(app, 3000, 2000);
    app.waitForAnswers();
    EXPECT_EQ(accounttest::shownPicker(app), nullptr);

    const auto sent = app.requestsTo(kAvatar);
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0].field("Token"), apptest::AppSession::kToken);
    ASSERT_NE(accounttest::filePart(sent[0]), nullptr);
    // The image goes in a multipart file part named "img".
    EXPECT_EQ(accounttest::filePart(sent[0])->name, "img");
    const auto photo = accounttest::uploadedPhoto(sent[0]);
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->pixelWidth(), 500);
    EXPECT_EQ(photo->pixelHeight(), 500);
    // A successful upload posts one refresh and fetches the profile again.
    EXPECT_EQ(refreshes(), 1);
    EXPECT_EQ(app.requestsTo(kInfo).size(), 2U);
}

TEST_F(ProfileTest, TheAvatarShowsThePictureTheServiceGivesAfterAnUpload)
{
    // The first answer is used on opening, with an empty Avatar. The second is used for the
    // refetch that follows the upload.
    app.answerInTurn(kInfo, {profile(R"("Avatar":"","Gender":"1","Status":"0")"),
                             profile(R"("Avatar":"/images/pixel.png","Gender":"1","Status":"0")")});
    open();
    const auto shown = [this] {
        auto& cell = dynamic_cast<ZQUserAvatarCell&>(*app.table().cellForRowAtIndexPath({0, 0}));
        return cell.cellImageView()->image();
    };
    // The relative path from the answer is turned into the address that the cell's image is named
    // by.
    const std::string address = ZQUtils::pictureAddress("/images/pixel.png");
    EXPECT_TRUE(!shown() || shown()->name() != address);

    app.tapRow({0, 0});
    app.tapAlertButton("从相册选取");
    app.settle();
    accounttest::pickPhoto(app, 800, 800);
    // Waits and settles alternate so that the upload, the refetch and the loading of the picture
    // it names all finish before the cell is read.
    app.waitForAnswers();
    app.settle();
    app.waitForAnswers();
    ASSERT_EQ(app.requestsTo(kInfo).size(), 2U);
    ASSERT_NE(shown(), nullptr);
    EXPECT_EQ(shown()->name(), address);
    EXPECT_EQ(shown()->size(), (ui::Size{1, 1}));
}

TEST_F(ProfileTest, ARefusedCameraSaysSoAndOpensNothing)
{
    // The authorization is set before the screen opens, so tapping 拍照 reads the denied status.
    ui::CameraAuthorization::setStatus(ui::CameraAuthorization::Status::Denied);
    open();
    app.tapRow({0, 0});
    app.tapAlertButton("拍照");
    ASSERT_EQ(app.alertTitles(), std::vector<std::string>{"系统提示"});
    EXPECT_EQ(app.alert()->message(), "相机权限受限！请前往设置-隐私-相机 打开应用访问权限");
    app.tapAlertButton("确定");
    app.settle();
    EXPECT_EQ(accounttest::shownPicker(app), nullptr);
    // Nothing is uploaded after the refusal.
    EXPECT_TRUE(app.requestsTo(kAvatar).empty());
}

TEST_F(ProfileTest, AnAllowedCameraOpensThePickerOnTheCamera)
{
    ui::CameraAuthorization::setStatus(ui::CameraAuthorization::Status::Authorized);
    open();
    app.tapRow({0, 0});
    app.tapAlertButton("拍照");
    app.settle();
    auto* picker = accounttest::shownPicker(app);
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->sourceType(), ui::ImagePickerController::SourceType::Camera);
    // The picker is cancelled so the test leaves nothing presented.
    picker->cancel();
    app.settle();
}

// status is the Status sent in the profile, and shown is the certification row's text. agentType
// and detailText are what the attestation screen must hold. detailText is empty for status "7".
struct StateCase {
    std::string status;
    std::string shown;
    bool agentType;
    std::optional<std::string> detailText;
};

TEST_F(ProfileTest, TheCertificationRowOpensTheAttestationWithTheState)
{
    const std::vector<StateCase> cases = {
        {"0", "未认证", false, "未认证"},
        {"1", "等待审核", true, "等待审核"},
        {"3", "认证不通过", false, "认证不通过"},
        {"7", "实名认证", true, std::nullopt},
    };
    for (const auto& state : cases) {
        SCOPED_TRACE("Status " + state.status);
        // Each case answers with its own Status before a fresh screen is opened.
        app.answer(kInfo, profile(R"("Gender":"1","Mobile":"13800138000","Status":")" + state.status + "\""));
        open();
        EXPECT_EQ(detail(1, 0), state.shown);
        app.tapRow({1, 0});
        app.settle();
        app.waitForAnswers();
        auto& attestation = dynamic_cast<ZQAgentAtestVC&>(*app.topScreen());
        EXPECT_EQ(attestation.agentType(), state.agentType);
        EXPECT_EQ(attestation.detailText(), state.detailText);
        // Two backs pop the attestation and then the profile screen, so the next case opens from
        // the same stack.
        app.tapBack();
        app.settle();
        app.tapBack();
        app.settle();
    }
}

} // namespace
