// The agent attestation in its three states: applying with the three texts
// and two photos, the stored data read-only while under review, and a
// refused application changed and sent again.

#include "account/ZQAgentAtestVC.h"
#include "platform/core/Settings.h"
#include "platform/ui/Application.h"
#include "platform/ui/CameraAuthorization.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "shell/ZQUtils.h"
#include "tests/account/PhotoSteps.h"
#include "tests/support/AppSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace {

// Opens the agent attestation screen in a chosen state, fills it the way a member would, and
// checks the prove request, the uploads and what the screen shows. open() sets agentType and
// detailText before pushing the screen. Across these tests, the pair decides whether stored data
// is fetched first and whether rows can be edited. enter() edits one text row through its editor
// screen, and pickFor() picks an album photo for one side. Each submission ends with an alert that
// the test dismisses.
constexpr const char* kShow = "safe/agent/show-prove";
constexpr const char* kProve = "safe/agent/prove";
constexpr const char* kUpload = "safe/agent/upload";
// Text colour of a row that holds a value. A refused application's empty name shows in a different
// colour.
const ui::Color kFilled = ui::Color::rgb(103, 103, 103);

// Builds a successful upload answer carrying picPath; the screen later sends that path back as
// BackImg or ManImg.
std::string uploaded(const std::string& path) { return R"({"flag":1,"msg":"","data":{"picPath":")" + path + R"("}})"; }

class AttestationTest : public testing::Test {
protected:
    void SetUp() override { app.startLoggedIn(); }

    ZQAgentAtestVC& open(bool agentType, std::optional<std::string> detailText)
    {
        auto screen = std::make_shared<ZQAgentAtestVC>();
        screen->setAgentType(agentType);
        screen->setDetailText(std::move(detailText));
        screen->hidesBottomBarWhenPushed = true;
        app.open(screen);
        app.waitForAnswers();
        return *screen;
    }

    // A text row through the one-field editor.
    void enter(const std::string& row, const std::string& text)
    {
        // Taps the row found by accessibility name, types into the editor's textField and saves.
        // Advancing 1000 gives the editor time to close, so a refused text leaves the editor on
        // top, as the long-name test checks.
        app.tap(app.findByName(row));
        app.settle();
        app.typeInto(app.findByName("textField"), text);
        app.tapBarItem("保存");
        app.advance(1000);
    }

    void pickFor(const std::string& side, int width, int height)
    {
        // Each photo row asks in an alert whether to use the camera or the album; the album choice
        // hands over a picked image of the given pixel size.
        app.tap(app.findByName(side));
        app.tapAlertButton("从相册选取");
        app.settle();
        accounttest::pickPhoto(app, width, height);
    }

    bool posted(const std::string& name) const
    {
        // Looks the name up in the session's record of posted notifications.
        const auto names = app.posted();
        return std::find(names.begin(), names.end(), name) != names.end();
    }

    apptest::AppSession app;
};

TEST_F(AttestationTest, RowsNeverFilledAreLeftOutOfTheForm)
{
    open(false, "未认证");
    enter("idNumberRow", "330106199001011234");
    app.tapBarItem("提交");
    app.waitForAnswers();
    const auto sent = app.requestsTo(kProve);
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0].field("Identification"), "330106199001011234");
    // Rows that were never filled are left out of the form rather than sent empty; field() gives
    // an empty optional for each of them.
    for (const char* left : {"TrueName", "BankCard", "BackImg", "ManImg"}) {
        EXPECT_FALSE(sent[0].field(left)) << left;
    }
    app.tapAlertButton("确定");
}

TEST_F(AttestationTest, ANewApplicationSendsTheTextsAndBothPhotosEachToItsSide)
{
    auto& screen = open(false, "未认证");
    EXPECT_TRUE(app.requestsTo(kShow).empty());
    // A new application reads no stored data and does not show the stored-data explanation text.
    EXPECT_FALSE(app.isShowing("你的身份证和银行卡信息"));
    enter("nameRow", "王小明");
    enter("idNumberRow", "330106199001011234");
    enter("bankCardRow", "6222020200112233445");
    EXPECT_EQ(screen.userNameLB()->text(), "王小明");
    EXPECT_EQ(screen.userNameLB()->textColor(), kFilled);

    // The front's answer comes after the back's.
    app.answerRawInTurn(kUpload, {fixture::Response{200, "application/json", uploaded("/card/front.jpg"), 400},
                                  fixture::Response{200, "application/json", uploaded("/card/back.jpg"), 0}});
    // The front's upload answers after a delay of 400 and the back's at once. BackImg still
    // carries the front's path and ManImg the back's, so each answer lands on the side that sent
    // it, not on the photo picked last.
    pickFor("frontPhoto", 3000, 2000);
    pickFor("versoPhoto", 1200, 1600);
    // The picked image shows at its full size at once, before any upload answer arrives.
    EXPECT_EQ(screen.frontImageView()->image()->size().width, 3000);
    app.waitForAnswers();
    const auto uploads = app.requestsTo(kUpload);
    ASSERT_EQ(uploads.size(), 2U);
    for (const auto& upload : uploads) {
        const auto photo = accounttest::uploadedPhoto(upload);
        ASSERT_TRUE(photo);
        // Both photos, 3000x2000 and 1200x1600, are uploaded as 500x500 whatever their size and
        // orientation.
        EXPECT_EQ(photo->pixelWidth(), 500);
        EXPECT_EQ(photo->pixelHeight(), 500);
    }

    app.tapBarItem("提交");
    app.waitForAnswers();
    const auto sent = app.requestsTo(kProve);
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0].field("TrueName"), "王小明");
    EXPECT_EQ(sent[0].field("Identification"), "330106199001011234");
    EXPECT_EQ(sent[0].field("BankCard"), "6222020200112233445");
    EXPECT_EQ(sent[0].field("BackImg"), "/card/front.jpg");
    EXPECT_EQ(sent[0].field("ManImg"), "/card/back.jpg");
    EXPECT_EQ(sent[0].field("Token"), apptest::AppSession::kToken);
    ASSERT_EQ(app.alertTitles(), std::vector<std::string>{"提示"});
    EXPECT_EQ(app.alert()->message(), "您的认证已经提交，请耐心等待审核");
    // A successful submission posts LocalUserInfoRefreshed; once its alert is dismissed, the
    // screen on top is titled 实名认证.
    EXPECT_TRUE(posted("LocalUserInfoRefreshed"));
    app.tapAlertButton("确定");
    EXPECT_EQ(app.topScreen()->title(), "实名认证");
}

TEST_F(AttestationTest, ANameLongerThanFiveCharactersIsNotTaken)
{
    auto& screen = open(false, std::nullopt);
    // Six characters are refused: the editor stays on top, leaving it needs an alert to be
    // confirmed, and the name label stays empty.
    enter("nameRow", "欧阳王小明明");
    EXPECT_EQ(app.topScreen()->title(), "姓名");
    app.tapBarLeft();
    app.tapAlertButton("确定");
    app.advance(1000);
    EXPECT_EQ(screen.userNameLB()->text(), "");
}

TEST_F(AttestationTest, UnderReviewTheStoredDataIsReadOnlyWithTheCallButton)
{
    auto& screen = open(true, "等待审核");
    // Under review, the stored data is read from the show path and shown without row arrows or a
    // submit item. Taps on a row or a photo open nothing.
    ASSERT_EQ(app.requestsTo(kShow).size(), 1U);
    EXPECT_EQ(screen.userNameLB()->text(), "王小明");
    EXPECT_EQ(screen.IdNumberLB()->text(), "330106199001011234");
    EXPECT_EQ(screen.bankLB()->text(), "6222020200112233445");
    EXPECT_TRUE(app.isShowing("审核中"));
    EXPECT_TRUE(app.isShowing("等候，如需帮助，请拨打" + core::Settings::current().servicePhone + "。"));
    EXPECT_FALSE(app.isShowing("提交"));
    for (const char* arrow : {"jiantouOne", "jiantouTwo", "jiantouThree"}) {
        EXPECT_TRUE(app.findAll([&](const ui::View& view) { return view.accessibilityIdentifier() == arrow; }).empty());
    }

    app.tap(app.findByName("nameRow"));
    app.tap(app.findByName("frontPhoto"));
    app.settle();
    EXPECT_EQ(app.topScreen()->title(), "实名认证");
    EXPECT_TRUE(app.alertTitles().empty());

    // The navigation bar's right view dials the service phone from Settings.
    app.tap(*app.topNavigation()->navigationBar().rightView());
    EXPECT_EQ(ui::Application::shared().openedURLs().back(), "tel:" + core::Settings::current().servicePhone);
}

TEST_F(AttestationTest, TheStoredCardPhotosShowEachOnItsSide)
{
    auto& screen = open(true, "等待审核");
    // The stored photos load after the data does, so a second wait comes before their images are
    // read.
    app.waitForAnswers();
    struct Side {
        ui::ImageView* view;
        std::string path;
        ui::Size size;
    };
    // Each side's image is named by ZQUtils::pictureAddress of its stored path and has its file's
    // size, 3x2 and 2x3. Swapped sides would therefore fail.
    for (const Side& side : {Side{screen.frontImageView(), "/images/card-front.png", {3, 2}},
                             Side{screen.versoImageView(), "/images/card-back.png", {2, 3}}}) {
        SCOPED_TRACE(side.path);
        ASSERT_NE(side.view->image(), nullptr);
        EXPECT_EQ(side.view->image()->name(), ZQUtils::pictureAddress(side.path));
        EXPECT_EQ(side.view->image()->size(), side.size);
    }
}

TEST_F(AttestationTest, APhotoPickedWhileTheStoredOneComesStaysShown)
{
    // The stored front image is served with a delay of 800, so the member's pick lands before it.
    // The picked 1200-wide image must stay, while the back, which was not picked, gets its stored
    // image.
    std::ifstream file(fixture::FixtureService::defaultFixtureFolder() + "/static/images/card-front.png",
                       std::ios::binary);
    const std::string png{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    app.answerRaw("images/card-front.png", fixture::Response{200, "image/png", png, 800});
    auto& screen = open(false, "认证不通过");
    pickFor("frontPhoto", 1200, 900);
    app.waitForAnswers();
    ASSERT_NE(screen.frontImageView()->image(), nullptr);
    EXPECT_EQ(screen.frontImageView()->image()->size().width, 1200);
    EXPECT_EQ(screen.versoImageView()->image()->name(), ZQUtils::pictureAddress("/images/card-back.png"));
}

TEST_F(AttestationTest, ARefusedApplicationIsShownEditableWithTheRefusal)
{
    // Stored data of a refused application with an empty TrueName. The name row is not drawn in
    // kFilled, and the stored photo paths are sent again unchanged along with the new name.
    app.answer(kShow, R"({"flag":1,"msg":"","data":{"TrueName":"","Identification":"330106199001011234",)"
                      R"("BankCard":"6222020200112233445","BackImg":"/card/front.jpg","ManImg":"/card/back.jpg"}})");
    auto& screen = open(false, "认证不通过");
    ASSERT_EQ(app.requestsTo(kShow).size(), 1U);
    EXPECT_TRUE(app.isShowing("认证失败"));
    EXPECT_NE(screen.userNameLB()->textColor(), kFilled);
    app.waitForAnswers();

    enter("nameRow", "王小明");
    app.tapBarItem("提交");
    app.waitForAnswers();
    const auto sent = app.requestsTo(kProve);
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0].field("TrueName"), "王小明");
    EXPECT_EQ(sent[0].field("BackImg"), "/card/front.jpg");
    EXPECT_EQ(sent[0].field("ManImg"), "/card/back.jpg");
    app.tapAlertButton("确定");
}

TEST_F(AttestationTest, AFailedUploadKeepsThePhotoShownButNotItsPath)
{
    // A refused upload toasts its message. The photo stays on screen, but BackImg in the prove
    // request's parameter stays empty.
    app.answer(kUpload, R"({"flag":0,"msg":"图片过大","data":null})");
    auto& screen = open(false, "未认证");
    pickFor("frontPhoto", 800, 600);
    app.waitForAnswers();
    EXPECT_EQ(app.toastTexts(), std::vector<std::string>{"图片过大"});
    EXPECT_EQ(screen.frontImageView()->image()->size().width, 800);
    EXPECT_TRUE(core::isEmptyValue(screen.agentProveHttp()->parameter()->BackImg()));
    app.advance(2500);
}

TEST_F(AttestationTest, ARefusedCameraSaysSo)
{
    // With camera access restricted, choosing 拍照 shows a 系统提示 alert instead of a picker.
    ui::CameraAuthorization::setStatus(ui::CameraAuthorization::Status::Restricted);
    open(false, "未认证");
    app.tap(app.findByName("versoPhoto"));
    app.tapAlertButton("拍照");
    ASSERT_EQ(app.alertTitles(), std::vector<std::string>{"系统提示"});
    app.tapAlertButton("确定");
    EXPECT_EQ(accounttest::shownPicker(app), nullptr);
}

} // namespace
