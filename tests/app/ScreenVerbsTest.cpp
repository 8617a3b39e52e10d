// A scripted session on a screen that asks of a person what the screens
// of the app ask: give the phone's place, turn the wheels of a place and
// take them with the toolbar's "完成", set a date, choose a segment, delete
// a plate from a list, drag the service badge aside, follow the page's
// link and let the page call the screen, pick a photo, refuse the camera,
// send a text.

#include "app/PhoneAnswers.h"
#include "app/TerminalText.h"
#include "platform/core/DateFormat.h"
#include "platform/core/Photo.h"
#include "platform/core/PropertyList.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/core/Timer.h"
#include "platform/sdk/Geocoder.h"
#include "platform/sdk/LocationManager.h"
#include "platform/sdk/MessageComposer.h"
#include "platform/sdk/StandIns.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/CameraAuthorization.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Hud.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/Touch.h"
#include "platform/ui/ViewController.h"
#include "platform/web/WebView.h"
#include "tests/app/TerminalFixture.h"
#include "tests/support/Driver.h"
#include "tests/support/Waits.h"
#include "tests/support/WorkTime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

const std::map<std::string, std::vector<std::string>> kCities{
    {"江苏省", {"南京市", "苏州市"}},
    {"浙江省", {"杭州市", "宁波市", "温州市"}},
};

// One wheel of one row: the year of a car bought this year.
class YearWheel : public ui::PickerViewDataSource, public ui::PickerViewDelegate {
public:
    int numberOfComponentsInPickerView(ui::PickerView&) override { return 1; }
    int numberOfRowsInComponent(ui::PickerView&, int) override { return 1; }
    std::optional<std::string> titleForRow(const ui::PickerView&, int, int) override { return "2026年"; }
};

// The wheels of a place: provinces on the left, the chosen province's
// cities on the right.
class PlaceWheels : public ui::PickerViewDataSource, public ui::PickerViewDelegate {
public:
    int numberOfComponentsInPickerView(ui::PickerView&) override { return 2; }
    int numberOfRowsInComponent(ui::PickerView&, int component) override
    {
        return static_cast<int>(component == 0 ? kCities.size() : cities().size());
    }
    std::optional<std::string> titleForRow(const ui::PickerView&, int row, int component) override
    {
        if (component == 0) {
            return std::next(kCities.begin(), row)->first;
        }
        return cities()[static_cast<std::size_t>(row)];
    }
    void didSelectRow(ui::PickerView& picker, int row, int component) override
    {
        if (component == 0) {
            province = row;
            picker.reloadComponent(1);
            picker.selectRow(0, 1, false);
        }
    }

    [[nodiscard]] const std::vector<std::string>& cities() const
    {
        return std::next(kCities.begin(), province)->second;
    }

    int province = 0;
};

// The member's plates; all but the first (the car being insured) may be
// deleted. A row tapped is chosen.
class Plates : public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    std::vector<std::string> plates{"沪A12345", "浙B67890", "苏C24680"};
    std::vector<int> chosen;

    void didSelectRowAtIndexPath(ui::TableView&, ui::IndexPath path) override { chosen.push_back(path.row); }

    int numberOfRowsInSection(ui::TableView&, int) override { return static_cast<int>(plates.size()); }
    ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView& table, ui::IndexPath path) override
    {
        auto cell = table.dequeueReusableCell("plate", path);
        cell->textLabel().setText(plates[static_cast<std::size_t>(path.row)]);
        return cell;
    }
    bool canEditRowAtIndexPath(ui::TableView&, ui::IndexPath path) override { return path.row > 0; }
    std::optional<std::string> titleForDeleteConfirmationButton(ui::TableView&, ui::IndexPath) override
    {
        return "删除";
    }
    void commitEditingStyle(ui::TableView& table, ui::TableViewCell::EditingStyle, ui::IndexPath path) override
    {
        plates.erase(plates.begin() + path.row);
        table.reloadData();
    }
};

// The service badge: it follows the finger and stays inside its superview.
class Badge : public ui::Label {
public:
    explicit Badge(ui::Rect frame) : Label(frame)
    {
        setText("客服");
        setUserInteractionEnabled(true);
    }

    void touchesBegan(const ui::Touch& touch) override { start_ = touch.locationInView(this); }
    void touchesMoved(const ui::Touch& touch) override
    {
        const ui::Point point = touch.locationInView(this);
        const ui::Size own = bounds().size;
        const ui::Size room = superview()->bounds().size;
        setCenter({std::clamp(center().x + point.x - start_.x, own.width / 2, room.width - own.width / 2),
                   std::clamp(center().y + point.y - start_.y, own.height / 2, room.height - own.height / 2)});
    }

private:
    ui::Point start_;
};

// The car's screen: its plates, where it is registered (wheels under a
// toolbar), the date of its registration, the kind of cover, the service
// badge, a page of offers, and the toolbar's photo, camera and text-message items. It asks
// where the phone is when it opens.
class CarScreen : public ui::ViewController, public ui::ImagePickerControllerDelegate, public web::WebViewDelegate {
public:
    void viewDidLoad() override
    {
        ViewController::viewDidLoad();
        table = std::make_shared<ui::TableView>(ui::Rect{0, 0, 375, 150});
        table->setDataSource(plates);
        table->setDelegate(plates);
        table->reloadData();
        view()->addSubview(table);

        auto bar = std::make_shared<ui::Toolbar>(ui::Rect{0, 150, 375, ui::kToolbarHeight});
        bar->setItems({item("照片", [this] { pickPhoto(); }), item("拍照", [this] { askForTheCamera(); }),
                       item("短信", [this] { writeText(); }),
                       std::make_shared<ui::BarButtonItem>(ui::BarButtonItem::SystemItem::FlexibleSpace),
                       item("完成", [this] { place = picker->displayText(); })});
        view()->addSubview(bar);
        picker = std::make_shared<ui::PickerView>(ui::Rect{0, 194, 375, 180});
        picker->setDataSource(wheels);
        picker->setDelegate(wheels);
        picker->reloadAllComponents();
        view()->addSubview(picker);

        registered = std::make_shared<ui::DatePicker>(ui::Rect{0, 380, 375, 180});
        registered->setMode(ui::DatePicker::Mode::Date);
        registered->setDate(*day.parse("2020-01-01"));
        registered->setMaximumDate(day.parse("2026-12-31"));
        view()->addSubview(registered);

        page = std::make_shared<web::WebView>(ui::Rect{0, 560, 280, 107});
        page->setDelegate(std::static_pointer_cast<CarScreen>(shared_from_this()));
        page->loadHTMLString(R"(<title>优惠</title><a href="tq:order">我的订单</a>)");
        view()->addSubview(page);
        cover = std::make_shared<ui::SegmentedControl>(std::vector<std::string>{"交强险", "商业险"});
        cover->setFrame({280, 560, 95, 30});
        cover->setSelectedSegmentIndex(0);
        view()->addSubview(cover);
        badge = std::make_shared<Badge>(ui::Rect{300, 600, 60, 40});
        view()->addSubview(badge);

        sdk::LocationManager::shared()->requestLocation(
            core::whileAlive(weak_from_this(), [this](std::optional<sdk::Coordinate> fix) {
                if (fix) {
                    sdk::Geocoder::shared()->reverseGeocode(
                        *fix, core::whileAlive(weak_from_this(), [this](std::optional<std::string> found) {
                            city = found.value_or("?");
                        }));
                }
            }));
    }

    // The page stays: the screen keeps the addresses of the links followed.
    bool shouldStartLoadWithRequest(web::WebView&, const web::UrlRequest& request, web::NavigationType type) override
    {
        if (type != web::NavigationType::LinkClicked) {
            return true;
        }
        followed.push_back(request.url);
        return false;
    }

    // The page puts goods in the cart; the answer is how many it holds.
    void webViewDidFinishLoad(web::WebView& view) override
    {
        view.scriptContext().setFunction("addToCart", weak_from_this(), [this](const std::vector<core::Value>& args) {
            cart.insert(cart.end(), args.begin(), args.end());
            return core::Value(static_cast<int>(cart.size()));
        });
    }

    void imagePickerDidFinishPicking(ui::ImagePickerController& picker, const ui::PickedMedia& media) override
    {
        photoSize =
            std::to_string(media.editedImage->pixelWidth()) + "x" + std::to_string(media.editedImage->pixelHeight());
        picker.dismissViewControllerAnimated(true);
    }

    const core::DateFormat day{"yyyy-MM-dd"};
    std::shared_ptr<Plates> plates = std::make_shared<Plates>();
    std::shared_ptr<PlaceWheels> wheels = std::make_shared<PlaceWheels>();
    std::shared_ptr<ui::TableView> table;
    std::shared_ptr<ui::PickerView> picker;
    std::shared_ptr<ui::DatePicker> registered;
    std::shared_ptr<web::WebView> page;
    std::shared_ptr<ui::SegmentedControl> cover;
    std::shared_ptr<Badge> badge;
    std::string place;
    std::string city;
    std::vector<std::string> followed;
    std::vector<core::Value> cart;
    std::string photoSize;
    std::vector<bool> cameraAnswers;
    std::vector<sdk::MessageComposer::Result> texts;

private:
    ui::BarButtonItemPtr item(const char* title, std::function<void()> action)
    {
        auto item = std::make_shared<ui::BarButtonItem>(title);
        item->setAction(weak_from_this(), [action = std::move(action)](ui::BarButtonItem&) { action(); });
        return item;
    }

    void pickPhoto()
    {
        auto library = std::make_shared<ui::ImagePickerController>();
        library->setAllowsEditing(true);
        library->setDelegate(std::static_pointer_cast<CarScreen>(shared_from_this()));
        presentViewController(library, true);
    }

    void askForTheCamera()
    {
        ui::CameraAuthorization::requestAccess(
            core::whileAlive(weak_from_this(), [this](bool granted) { cameraAnswers.push_back(granted); }));
    }

    void writeText()
    {
        (void)sdk::MessageComposer::shared()->present(
            "邀请你用途沃驾伴", {}, core::whileAlive(weak_from_this(), [this](sdk::MessageComposer::Result result) {
                texts.push_back(result);
            }));
    }
};

// How much processor time a command may take to answer: 2 s, and in a
// build without optimisation, with the sanitizer, some ten times that. A
// busy machine stretches it over more wall-clock time: that is bounded only
// as far as a command that hangs would pass it.
#if defined(__SANITIZE_ADDRESS__) || !defined(NDEBUG)
constexpr std::chrono::steady_clock::duration kAnswerBound = std::chrono::seconds(20);
#else
constexpr std::chrono::steady_clock::duration kAnswerBound = std::chrono::seconds(2);
#endif
constexpr std::chrono::steady_clock::duration kHangBound = 10 * kAnswerBound;

class ScreenVerbsTest : public TerminalFixture {
protected:
    void SetUp() override
    {
        sdk::resetAll();
        ui::CameraAuthorization::setStatus(ui::CameraAuthorization::Status::NotDetermined);
        // As the program does before the app starts.
        PhoneAnswers::waitForFixes();
        sdk::LocationManager::shared()->setAuthorizationStatus(sdk::AuthorizationStatus::AuthorizedWhenInUse);
        // The page's scripts are a link's or a button's: however long a busy
        // machine takes over one, it is not ended for it.
        app.setSettings({{"page_script_deadline_ms", std::to_string(uitest::kCompletionMs)},
                         {"page_load_deadline_ms", std::to_string(uitest::kCompletionMs)}});
        app.show(screen);
        // The terminal's commands wait in real time.
        core::RunLoop::main().setClock(std::make_shared<core::SteadyClock>());
        ASSERT_TRUE(pageLoaded()) << "the screen's page of offers";
    }

    // Runs the loop until the screen's page has loaded and its scripts have
    // run, however long its process takes on a busy machine.
    bool pageLoaded()
    {
        return app.runUntil([this] {
            return !screen->page->isLoading() && web::WebView::loadsUnderWay() == 0 &&
                   web::WebView::scriptsUnderWay() == 0;
        });
    }

    void TearDown() override
    {
        sdk::resetAll();
        ui::CameraAuthorization::setStatus(ui::CameraAuthorization::Status::NotDetermined);
    }

    uitest::Driver app;
    std::shared_ptr<CarScreen> screen = std::make_shared<CarScreen>();
};

TEST_F(ScreenVerbsTest, APersonAnswersEverythingTheScreenAsks)
{
    const std::string photo = app.homeFolder() + "/行驶证.jpg";
    ASSERT_TRUE(core::writeFileAtomically(photo, [] {
        const auto bytes = core::Photo::filled(30, 20, {0, 128, 255, 255})->encodeJpeg(0.9);
        return std::string(bytes.begin(), bytes.end());
    }()));

    EXPECT_EQ(run(R"(# Where the phone is, and the city the geocoder names there.
location 30.2741 120.1551 杭州市
# Where the car is registered: the province, then its city.
wheel 1 浙江省
wheel 2 3
tap 完成
date 2024-06-30
tap 商业险
delete 浙B67890
drag 客服 -500 -100
link 我的订单
page addToCart(12, '机油')
tap 照片
photo ")" + photo + R"("
tap 拍照
camera refuse
tap 短信
sms send
)",
                  true),
              0)
        << output;

    EXPECT_EQ(screen->city, "杭州市");
    EXPECT_EQ(screen->place, "浙江省 | 温州市");
    EXPECT_EQ(screen->day.format(screen->registered->date()), "2024-06-30");
    EXPECT_EQ(screen->cover->selectedSegmentIndex(), 1);
    EXPECT_EQ(screen->plates->plates, (std::vector<std::string>{"沪A12345", "苏C24680"}));
    // Dragged to the left edge and up by 100 points.
    EXPECT_EQ(screen->badge->frame().origin, (ui::Point{0, 500})) << output;
    EXPECT_EQ(screen->followed, std::vector<std::string>{"tq:order"});
    EXPECT_EQ(screen->cart, (std::vector<core::Value>{core::Value("12"), core::Value("机油")}));
    EXPECT_EQ(screen->photoSize, "30x20");
    EXPECT_EQ(screen->cameraAnswers, std::vector<bool>{false});
    EXPECT_EQ(screen->texts, std::vector<sdk::MessageComposer::Result>{sdk::MessageComposer::Result::Sent});
    for (const char* said : {
             "the phone found 30.2741, 120.1551; the geocoder names it \"杭州市\"",
             "followed the link to \"tq:order\"",
             "the page answered \"2\"",
             "picked a photo of 30x20 pixels",
             "the person refused the app the camera",
             "the text message \"邀请你用途沃驾伴\" to nobody yet was sent",
         }) {
        EXPECT_TRUE(printedLine(said)) << said << "\n" << output;
    }
    EXPECT_NE(output.find("PickerView \"浙江省 | 温州市\""), std::string::npos) << output;
}

TEST_F(ScreenVerbsTest, ThePictureSaysWhatWaitsForThePersonWithTheCommandsThatAnswerIt)
{
    const std::string where = "the app asks where the phone is: location <latitude> <longitude> [city] | location none";
    const std::string camera = "the phone asks whether the app may use the camera: camera allow | refuse";
    const std::string text = "the text-message composer is open: sms send | cancel | fail";

    // Whether the picture drawn after the command says the line.
    const auto saysAfter = [this](const std::string& command, const std::string& line) {
        const auto at = output.find("> " + command + "\n");
        const auto next = output.find("\n> ", at + 1);
        const std::string said = output.substr(at, next == std::string::npos ? next : next + 1 - at);
        return at != std::string::npos && said.find("\n" + line + "\n") != std::string::npos;
    };

    EXPECT_EQ(run("show\nlocation none\ntap 拍照\ncamera allow\ntap 短信\n", true), 0) << output;
    EXPECT_TRUE(saysAfter("show", where)) << output;
    EXPECT_FALSE(saysAfter("location none", where)) << output;
    EXPECT_TRUE(saysAfter("tap 拍照", camera)) << output;
    EXPECT_FALSE(saysAfter("camera allow", camera)) << output;
    EXPECT_TRUE(saysAfter("tap 短信", text)) << output;
}

TEST_F(ScreenVerbsTest, TheToolbarsItemsHaveNumbersAndAnOpenActionSheetTakesTheTap)
{
    EXPECT_EQ(run("show\n", true), 0) << output;
    const auto shown = output.find("] Button \"短信\"\n");
    ASSERT_NE(shown, std::string::npos) << output;
    const auto open = output.rfind('[', shown);
    const std::string number = output.substr(open + 1, shown - open - 1);

    std::vector<int> chosen;
    auto sheet = std::make_shared<ui::ActionSheet>("分享到", std::weak_ptr<ui::ActionSheetDelegate>(), "取消",
                                                   std::nullopt, std::vector<std::string>{"微信好友"});
    sheet->setClickHandler(core::Owner::none(), [&chosen](ui::ActionSheet&, int index) { chosen.push_back(index); });
    sheet->showInView(screen->view());
    printed.str("");
    EXPECT_EQ(run("tap 完成\ntap " + number + "\n"), 0);
    EXPECT_TRUE(printedLine("error: the ActionSheet \"分享到\" in front takes the touch: tap 微信好友 | 取消"))
        << output;
    EXPECT_EQ(run("tap 取消\ntap " + number + "\n", true), 0) << output;
    EXPECT_EQ(chosen, std::vector<int>{1});
    EXPECT_EQ(screen->place, "");
    EXPECT_TRUE(sdk::MessageComposer::shared()->isPresented()) << "the number reached the item once the sheet left";
}

TEST_F(ScreenVerbsTest, TextsAreFoundWithoutTheBlanksAroundThemUnlessAViewShowsThemExactly)
{
    std::vector<std::string> tapped;
    const auto button = [&](const char* title, double y) {
        auto made = std::make_shared<ui::Button>(ui::Button::Type::Custom, ui::Rect{200, y, 170, 30});
        made->setTitle(title, ui::ControlState::Normal);
        made->addTarget(
            screen, [&tapped, title](ui::Control&) { tapped.emplace_back(title); }, ui::TouchUpInside);
        screen->view()->addSubview(made);
    };
    button(" 请选择城市", 0);
    button(" 完成 ", 40);
    auto price = std::make_shared<ui::TextField>(ui::Rect{200, 80, 170, 30});
    price->setPlaceholder("请输入车辆总价\u3000");
    screen->view()->addSubview(price);

    EXPECT_EQ(run("tap 请选择城市\ntap \" 请选择城市\"\nfield 请输入车辆总价 15\nlink \" 我的订单\"\ntap 完成\n", true),
              0)
        << output;
    EXPECT_EQ(tapped, (std::vector<std::string>{" 请选择城市", " 请选择城市"}));
    EXPECT_EQ(price->text(), "15");
    EXPECT_EQ(screen->followed, std::vector<std::string>{"tq:order"});
    EXPECT_EQ(screen->place, "江苏省 | 南京市") << "the toolbar's own 完成 took the tap";
}

TEST_F(ScreenVerbsTest, TheNextTapWaitsForTheSpinnerThatAnAnswerSentAway)
{
    // A spinner over the whole screen, sent away by the choice of a cover as
    // an answer would send it: it fades out, taking taps until it has left.
    std::weak_ptr<ui::Hud> spinner = ui::Hud::showOn(*screen->view(), false);
    screen->cover->addTarget(
        screen,
        [spinner](ui::Control&) {
            if (auto shown = spinner.lock()) {
                shown->hide(true);
            }
        },
        ui::ValueChanged);
    // The cover's segments stay within reach above it.
    screen->view()->bringSubviewToFront(screen->cover.get());

    EXPECT_EQ(run("tap 商业险\ntap 短信\nsms cancel\n", true), 0) << output;
    EXPECT_EQ(screen->texts, std::vector<sdk::MessageComposer::Result>{sdk::MessageComposer::Result::Cancelled});
}

TEST_F(ScreenVerbsTest, WhatTheScreenCannotDoIsSaidAndChangesNothing)
{
    struct Case {
        const char* line;
        const char* error;
    };
    const Case cases[] = {
        {"wheel 3 1", "error: the picker has 2 wheels"},
        {"wheel 2 上海市", "error: wheel 2 has no row \"上海市\"; its 2 rows: 南京市 | 苏州市"},
        {"wheel 1 9", "error: wheel 1 has no row 9; its 2 rows: 江苏省 | 浙江省"},
        {"date 2027-01-01", "error: the date picker's limits keep it from 2027-01-01; it still shows 2020-01-01"},
        {"date 01/01/2024", "error: \"01/01/2024\" is no date the picker's wheels can show"},
        {"delete 沪A12345", "error: row [0, 0] offers no deletion"},
        {"delete 完成", "error: Button \"完成\" is in no row of a list"},
        {"delete 京A00000", "error: nothing on screen shows \"京A00000\""},
        {"drag 京A00000 1 1", "error: nothing on screen shows \"京A00000\""},
        {"link 没有的链接", "error: the page has no link \"没有的链接\""},
        {"tap 没有的按钮", "error: nothing on screen shows \"没有的按钮\""},
        {"photo cancel", "error: no photo picker shows"},
        {"sms send", "error: no text message is being written"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        printed.str("");
        EXPECT_EQ(run(std::string(c.line) + "\n"), 0);
        EXPECT_NE(output.find(c.error), std::string::npos) << output;
    }
    EXPECT_EQ(screen->plates->plates.size(), 3u);
    EXPECT_EQ(screen->place, "");
}

TEST_F(ScreenVerbsTest, TheCameraAndTheLocationAreAnsweredAsThePhoneWould)
{
    // Nothing asks about the camera: the person sets it in the phone's settings.
    EXPECT_EQ(run("camera refuse\n", true), 0) << output;
    EXPECT_TRUE(printedLine("nothing asked: the phone's settings now refuse the app the camera")) << output;
    EXPECT_EQ(ui::CameraAuthorization::status(), ui::CameraAuthorization::Status::Denied);

    // The screen's request is answered once: no fix, so no city is asked for.
    EXPECT_EQ(run("location none\nlocation 30 120 杭州市\n"), 0);
    EXPECT_TRUE(printedLine("the phone found no fix")) << output;
    EXPECT_TRUE(printedLine("error: the app is not asking where the phone is")) << output;
    EXPECT_EQ(screen->city, "");
    EXPECT_EQ(sdk::Geocoder::shared()->calls().count("reverseGeocode"), 0u);
}

TEST_F(ScreenVerbsTest, AFileThatHoldsNoPhotoOrTooLargeAPhotoIsRefused)
{
    const std::string notes = app.homeFolder() + "/notes.txt";
    ASSERT_TRUE(core::writeFileAtomically(notes, "no picture"));
    // A PNG's header declaring 23000x23000 pixels, and nothing of them.
    const std::string huge = app.homeFolder() + "/huge.png";
    ASSERT_TRUE(core::writeFileAtomically(huge, std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x59\xd8\0\0\x59\xd8"
                                                            "\x08\x06\0\0\0\0\0\0\0",
                                                            33)));
    ASSERT_EQ(run("tap 照片\n", true), 0) << output;

    EXPECT_EQ(
        run("photo " + notes + "\nphoto " + huge + "\nphoto " + app.homeFolder() + "/missing.jpg\nphoto cancel\n"), 0);
    EXPECT_NE(output.find("error: \"" + notes + "\" cannot be picked: not a JPEG or PNG image"), std::string::npos)
        << output;
    EXPECT_TRUE(printedLine("error: \"" + huge +
                            "\" cannot be picked: 23000x23000 pixels is more than a photo may have (40 million)"))
        << output;
    EXPECT_TRUE(
        printedLine("error: cannot read the file \"" + app.homeFolder() + "/missing.jpg\": No such file or directory"))
        << output;
    EXPECT_TRUE(printedLine("the person cancelled the photo picker")) << output;
    EXPECT_EQ(screen->photoSize, "");
    EXPECT_EQ(app.topScreen(), screen.get()) << output;
}

TEST_F(ScreenVerbsTest, ATextCountsOnlyWhereThePictureDrawsItAndALabelTapsItsRow)
{
    // Copies of the first plate that the picture leaves out: one below the
    // window, one under an opaque panel.
    const auto label = [&](ui::Rect frame) {
        auto made = std::make_shared<ui::Label>(frame);
        made->setText("沪A12345");
        screen->view()->addSubview(made);
        return made;
    };
    label({0, 2000, 100, 30});
    label({0, 400, 100, 30});
    auto panel = std::make_shared<ui::View>(ui::Rect{0, 390, 150, 50});
    panel->setBackgroundColor(ui::Color::white());
    screen->view()->addSubview(panel);

    // The row's label is the one drawn: the tap reaches its row.
    EXPECT_EQ(run("tap 沪A12345\n", true), 0) << output;
    EXPECT_EQ(screen->plates->chosen, std::vector<int>{0});

    // A second copy drawn: the person picks one by its number.
    label({200, 400, 100, 30});
    printed.str("");
    EXPECT_NE(run("tap 沪A12345\n", true), 0);
    EXPECT_TRUE(printedLine("error: 2 views show \"沪A12345\": tap one by its number")) << output;
    EXPECT_EQ(screen->plates->chosen, std::vector<int>{0});

    // A text drawn nowhere is said to be left out of the picture.
    label({0, 2000, 100, 30})->setText("京A00000");
    printed.str("");
    EXPECT_NE(run("tap 京A00000\n", true), 0);
    EXPECT_TRUE(printedLine("error: nothing on screen shows \"京A00000\" (the picture leaves out 1 view showing it, "
                            "outside the window or under a view in front)"))
        << output;
}

TEST_F(ScreenVerbsTest, ANoBreakSpaceAtEitherEndIsABlankLikeAnyOther)
{
    screen->page->loadHTMLString(R"html(<title>优惠</title><p><a href="tq:order">&nbsp;我的订单</a>
<button onclick="addToCart('券')">领取&nbsp;</button></p>)html");
    ASSERT_TRUE(pageLoaded());
    struct Case {
        std::string line;
        int segment;
        std::size_t followed;
        std::size_t cart;
    };
    const std::string nbsp = "\u00a0";
    const Case cases[] = {
        {"tap " + nbsp + "商业险", 1, 0, 0},
        {"tap 交强险" + nbsp, 0, 0, 0},
        {"tap 我的订单", 0, 1, 0},
        {"tap 我的订单" + nbsp, 0, 2, 0},
        {"link " + nbsp + "我的订单", 0, 3, 0},
        {"link 我的订单" + nbsp, 0, 4, 0},
        {"tap 领取", 0, 4, 1},
        {"tap " + nbsp + "领取" + nbsp, 0, 4, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(run(c.line + "\n", true), 0) << output;
        // A press's script may answer after the command has stopped waiting for it.
        EXPECT_TRUE(app.runUntil([&] {
            return screen->followed.size() >= c.followed && screen->cart.size() >= c.cart &&
                   web::WebView::scriptsUnderWay() == 0;
        }));
        EXPECT_EQ(screen->cover->selectedSegmentIndex(), c.segment);
        EXPECT_EQ(screen->followed.size(), c.followed);
        EXPECT_EQ(screen->cart.size(), c.cart);
    }
}

TEST_F(ScreenVerbsTest, OneWheelAndOneRowAreSpokenOfAsOne)
{
    auto year = std::make_shared<YearWheel>();
    screen->picker->setDataSource(year);
    screen->picker->setDelegate(year);
    screen->picker->reloadAllComponents();
    for (const auto& [line, error] : std::vector<std::pair<std::string, std::string>>{
             {"wheel 2 1", "error: the picker has 1 wheel"},
             {"wheel 1 2027年", "error: wheel 1 has no row \"2027年\"; its 1 row: 2026年"},
             {"tab 1", "error: no tab bar shows"},
         }) {
        printed.str("");
        EXPECT_NE(run(line + "\n", true), 0) << line;
        EXPECT_TRUE(printedLine(error)) << line << "\n" << output;
    }
}

TEST_F(ScreenVerbsTest, BackPressesOnlyAnItemThatLeadsBack)
{
    // A first screen with a city on the bar's left, as the mall's.
    auto first = std::make_shared<ui::ViewController>();
    first->setTitle("商城");
    int cityTaps = 0;
    auto city = std::make_shared<ui::BarButtonItem>("杭州");
    city->setAction(first, [&cityTaps](ui::BarButtonItem&) { ++cityTaps; });
    first->navigationItem().setLeftBarButtonItem(city);
    auto navigation = std::make_shared<ui::NavigationController>(first);
    app.show(navigation);

    EXPECT_NE(run("back\n", true), 0);
    EXPECT_TRUE(printedLine("error: there is no back item: the screen \"商城\" is the first of its navigation, and "
                            "Button \"杭州\" stands on the bar's left (tap it by its text or number)"))
        << output;
    EXPECT_EQ(cityTaps, 0);

    // A screen pushed onto it has a way back.
    auto next = std::make_shared<ui::ViewController>();
    next->setTitle("商品详情");
    navigation->pushViewController(next, false);
    EXPECT_EQ(run("back\nwait 0.5\n", true), 0) << output;
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_EQ(cityTaps, 0);
}

// A field under an open alert is not typed into: the error names the
// alert that takes the touch and how to answer it.
TEST_F(ScreenVerbsTest, AFieldUnderAnOpenAlertNamesTheAlert)
{
    auto note = std::make_shared<ui::TextField>(ui::Rect{200, 80, 170, 30});
    note->setPlaceholder("请输入备注");
    screen->view()->addSubview(note);
    auto alert = std::make_shared<ui::AlertView>("提示", "是否拨打客服电话", std::weak_ptr<ui::AlertViewDelegate>(),
                                                 "取消", std::vector<std::string>{"确定"});
    alert->show();

    EXPECT_NE(run("field 请输入备注 洗车\n", true), 0);
    EXPECT_TRUE(printedLine("error: the AlertView \"提示\" in front takes the touch: tap 取消 | 确定")) << output;
    EXPECT_EQ(note->text(), "");
    EXPECT_EQ(run("tap 取消\nfield 请输入备注 洗车\n", true), 0) << output;
    EXPECT_EQ(note->text(), "洗车");
}

TEST_F(ScreenVerbsTest, ALineCutShortInsideACharacterIsRefusedAndNothingIsTyped)
{
    auto price = std::make_shared<ui::TextField>(ui::Rect{200, 80, 170, 30});
    price->setPlaceholder("请输入备注");
    screen->view()->addSubview(price);
    // A long note pasted past the terminal's 4095 bytes: its last
    // character cut after its first byte.
    std::string line = "field 请输入备注 ";
    while (line.size() < 4094) {
        line += "洗";
    }
    line.resize(4095);
    ASSERT_TRUE(terminal_text::endsInPartialCharacter(line));

    // Typed at the prompt.
    EXPECT_FALSE(session.runLine(line).ok);
    output = printed.str();
    EXPECT_TRUE(printedLine("error: the line ends in part of a character, as a line a terminal cut short does (it "
                            "passes at most 4095 bytes of a line): nothing was done; put a long text in a script file "
                            "(--script FILE)"))
        << output;
    EXPECT_EQ(price->text(), "");
    EXPECT_EQ(run("field 请输入备注 洗车\n", true), 0) << output;
    EXPECT_EQ(price->text(), "洗车");
}

TEST_F(ScreenVerbsTest, ALineOfAScriptThatIsNotUtf8IsRefusedByItsNumberAndNothingIsTyped)
{
    auto note = std::make_shared<ui::TextField>(ui::Rect{200, 80, 170, 30});
    note->setPlaceholder("请输入备注");
    screen->view()->addSubview(note);

    EXPECT_EQ(run("show\nfield 请输入备注 洗\xff车\nfield 请输入备注 洗车\n", true), 1);
    EXPECT_TRUE(printedLine("error: line 2 is not UTF-8 text (its byte 26 is 0xFF): nothing was done")) << output;
    EXPECT_TRUE(printedLine("stopped at line 2")) << output;
    EXPECT_EQ(note->text(), "");
}

// A date is read as a person means it: its numbers need no zeros in front,
// and a day past its month's end is no date, which leaves the wheels where
// they were; so does a date beyond the picker's limits, which the wheels
// reach up to the limit itself.
TEST_F(ScreenVerbsTest, ADateIsReadAsMeantAndADayPastItsMonthsEndIsNoDate)
{
    screen->registered->setMaximumDate(screen->day.parse("2030-12-31"));
    screen->registered->setMinimumDate(screen->day.parse("2019-01-01"));
    const std::string limited = "; it still shows 2020-01-01";
    const std::string stays = "; the date picker still shows 2020-01-01";
    struct Case {
        std::string asked;
        std::string error; // "" when the date is taken
        std::string shown;
    };
    const Case cases[] = {
        {"2027-02-30", "error: no such date: 2027-02-30 (2027-02 has 28 days)" + stays, "2020-01-01"},
        {"2027-02-29", "error: no such date: 2027-02-29 (2027-02 has 28 days)" + stays, "2020-01-01"},
        {"2028-02-29", "", "2028-02-29"},
        {"2027-1-5", "", "2027-01-05"},
        {"2027-01-05", "", "2027-01-05"},
        {"2027-13-1", "error: no such date: 2027-13-01 (a year has 12 months)" + stays, "2020-01-01"},
        // A year the wheels would read as 0027 or 0000.
        {"27-01-05", "error: no such date: 27-01-05 (a year has four digits, from 0001)" + stays, "2020-01-01"},
        {"0-1-1", "error: no such date: 0-1-1 (a year has four digits, from 0001)" + stays, "2020-01-01"},
        {"027-1-5", "error: no such date: 027-1-5 (a year has four digits, from 0001)" + stays, "2020-01-01"},
        {"0000-01-01", "error: no such date: 0000-01-01 (a year has four digits, from 0001)" + stays, "2020-01-01"},
        {"20270-1-5", "error: no such date: 20270-1-5 (a year has four digits, from 0001)" + stays, "2020-01-01"},
        {"2031-01-01", "error: the date picker's limits keep it from 2031-01-01" + limited, "2020-01-01"},
        {"2018-12-31", "error: the date picker's limits keep it from 2018-12-31" + limited, "2020-01-01"},
        {"2030-12-31", "", "2030-12-31"},
        {"2019-1-1", "", "2019-01-01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        screen->registered->setDate(*screen->day.parse("2020-01-01"));
        printed.str("");
        EXPECT_EQ(run("date " + c.asked + "\n", true), c.error.empty() ? 0 : 1) << output;
        if (c.error.empty()) {
            EXPECT_EQ(output.find("error:"), std::string::npos) << output;
        } else {
            EXPECT_TRUE(printedLine(c.error)) << output;
        }
        EXPECT_EQ(screen->day.format(screen->registered->date()), c.shown);
        EXPECT_EQ(screen->registered->displayText(), c.shown);
    }
}

// A picker the window does not draw (parked below it, as the screens keep
// their wheels until asked, or under a view in front) is not turned.
TEST_F(ScreenVerbsTest, APickerTheWindowDoesNotDrawIsNotTurned)
{
    const ui::Rect below{0, 1000, 375, 180};
    screen->registered->setFrame(below);
    screen->picker->setFrame(below);
    EXPECT_EQ(run("date 2024-06-30\n", true), 1) << output;
    EXPECT_TRUE(printedLine("error: no date picker shows")) << output;
    EXPECT_EQ(run("wheel 1 浙江省\n", true), 1) << output;
    EXPECT_TRUE(printedLine("error: no picker shows")) << output;
    EXPECT_EQ(screen->day.format(screen->registered->date()), "2020-01-01");
    EXPECT_EQ(screen->picker->displayText(), "江苏省 | 南京市");

    // Under an opaque view in front it is not drawn either.
    screen->registered->setFrame({0, 380, 375, 180});
    auto cover = std::make_shared<ui::View>(ui::Rect{0, 300, 375, 367});
    cover->setBackgroundColor(ui::Color::white());
    screen->view()->addSubview(cover);
    printed.str("");
    EXPECT_EQ(run("date 2024-06-30\n", true), 1) << output;
    EXPECT_TRUE(printedLine("error: no date picker shows")) << output;
    EXPECT_EQ(screen->day.format(screen->registered->date()), "2020-01-01");

    cover->removeFromSuperview();
    EXPECT_EQ(run("date 2024-06-30\n", true), 0) << output;
    EXPECT_EQ(screen->day.format(screen->registered->date()), "2024-06-30");
}

// An open alert takes every touch but a tap on its buttons: each verb a
// finger carries out names it and changes nothing behind it.
TEST_F(ScreenVerbsTest, EveryVerbOfAFingerIsRefusedUnderAnOpenAlert)
{
    auto alert = std::make_shared<ui::AlertView>("提示", "是否拨打客服电话", std::weak_ptr<ui::AlertViewDelegate>(),
                                                 "取消", std::vector<std::string>{"确定"});
    alert->show();
    const ui::Point badge = screen->badge->frame().origin;
    const std::string said = "error: the AlertView \"提示\" in front takes the touch: tap 取消 | 确定";
    for (const char* line : {"tap 商业险", "wheel 1 浙江省", "date 2024-06-30", "delete 浙B67890", "drag 客服 -100 0",
                             "link 我的订单", "swipe up", "pull", "more", "back", "tab 1", "field 1 洗车"}) {
        SCOPED_TRACE(line);
        printed.str("");
        EXPECT_EQ(run(std::string(line) + "\n", true), 1);
        EXPECT_TRUE(printedLine(said)) << output;
    }
    EXPECT_EQ(screen->cover->selectedSegmentIndex(), 0);
    EXPECT_EQ(screen->picker->displayText(), "江苏省 | 南京市");
    EXPECT_EQ(screen->day.format(screen->registered->date()), "2020-01-01");
    EXPECT_EQ(screen->plates->plates.size(), 3u);
    EXPECT_EQ(screen->badge->frame().origin, badge);
    EXPECT_TRUE(screen->followed.empty());
    // Its own button answers it; then the finger reaches the screen again.
    EXPECT_EQ(run("tap 确定\ntap 商业险\n", true), 0) << output;
    EXPECT_EQ(screen->cover->selectedSegmentIndex(), 1);
}

// A toast or an alert that comes and goes while a command waits is said;
// one that showed before the command is no news, and one still shown is
// drawn.
TEST_F(ScreenVerbsTest, AToastOrAnAlertThatComesAndGoesDuringAWaitIsSaid)
{
    const auto toast = [this](const char* text, double seconds) {
        auto shown = ui::Hud::showOn(*screen->view(), false);
        shown->setMode(ui::Hud::Mode::Text);
        shown->setLabelText(text);
        shown->hideAfterDelay(false, seconds);
    };
    toast("验证码已发送", 0.2);
    auto alert = std::make_shared<ui::AlertView>("提示", "网络超时", std::weak_ptr<ui::AlertViewDelegate>(), "确定",
                                                 std::vector<std::string>{});
    std::vector<std::shared_ptr<core::Timer>> later{
        core::Timer::scheduled(100, false, core::Owner::none(), [&](core::Timer&) { toast("请求失败...", 0.3); }),
        core::Timer::scheduled(200, false, core::Owner::none(), [&](core::Timer&) { alert->show(); }),
        core::Timer::scheduled(400, false, core::Owner::none(),
                               [&](core::Timer&) { alert->dismissWithClickedButtonIndex(0, false); }),
        core::Timer::scheduled(500, false, core::Owner::none(), [&](core::Timer&) { toast("已复制", 1); }),
    };

    EXPECT_EQ(run("wait 1\n", true), 0) << output;
    EXPECT_TRUE(printedLine("meanwhile the toast \"请求失败...\" came and went")) << output;
    EXPECT_TRUE(printedLine("meanwhile the AlertView \"提示\" \"网络超时\" [确定] came and went")) << output;
    EXPECT_EQ(output.find("meanwhile the toast \"验证码已发送\""), std::string::npos) << output;
    EXPECT_EQ(output.find("meanwhile the toast \"已复制\""), std::string::npos) << output;
    EXPECT_NE(output.find("Hud \"已复制\""), std::string::npos) << output;
    EXPECT_EQ(run("wait 1\n", true), 0) << output;
}

// What a person gives the app without bounds, a name or a text, is
// answered at once with a message, and the app's memory hardly grows: a
// photo that is an endless device, a named pipe no one writes or a file far
// past a photo's bound, a settings file that is a device, a settings line
// with a comment after its value, a tap of blanks, and a million characters
// typed into a field. Runs alone (this folder's CMakeLists.txt), as it
// measures time.
class BoundedInputTest : public ScreenVerbsTest {};

TEST_F(BoundedInputTest, EachUnboundedInputIsAnsweredAtOnceWithAMessage)
{
    const std::string pipe = app.homeFolder() + "/photo.pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // A file of 100 MB (of holes, written in no time).
    const std::string large = app.homeFolder() + "/large.jpg";
    std::ofstream(large).close();
    std::filesystem::resize_file(large, std::uintmax_t{100} << 20);
    const std::string settingsFile = app.homeFolder() + "/settings.conf";
    ASSERT_TRUE(core::writeFileAtomically(settingsFile,
                                          "service_phone = 400-123-4567 # our line\n"
                                          "request_timeout_ms = 2500\t# two and a half seconds\n"
                                          "# a line of its own\n  # an indented one\n"
                                          "alipay_return_url = http://127.0.0.1:8080/#/paid #the result\n"));
    auto field = std::make_shared<ui::TextField>(ui::Rect{0, 100, 375, 40});
    field->setPlaceholder("备注");
    screen->view()->addSubview(field);
    const std::string million(1'000'000, 'a');

    // What a case does, and what it says (the output, or the settings' refusals).
    using Act = std::function<std::string()>;
    const auto command = [this](std::string line) -> Act {
        return [this, line = std::move(line)] {
            printed.str("");
            (void)run(line + "\n");
            return output;
        };
    };
    const auto settingsFrom = [](std::string file) -> Act {
        return [file = std::move(file)] {
            ::setenv("ZENTIVO_SETTINGS", file.c_str(), 1);
            const auto settings = core::Settings::load();
            ::unsetenv("ZENTIVO_SETTINGS");
            std::string said;
            for (const auto& line : settings.refused) {
                said += line + "\n";
            }
            for (const auto& [key, value] : settings.asMap()) {
                said += key + " = [" + value + "]\n";
            }
            return said;
        };
    };
    struct Case {
        const char* label;
        Act act;
        std::vector<std::string> says;
    };
    const Case cases[] = {
        {"a million characters typed", command("field 备注 " + million), {"> field 备注 aaaa"}},
        {"photo of an endless device",
         command("tap 照片\nphoto /dev/zero"),
         {"error: cannot read the file \"/dev/zero\": it is not a regular file: a device"}},
        {"photo of a named pipe",
         command("photo " + pipe),
         {"error: cannot read the file \"" + pipe + "\": it is not a regular file: a named pipe"}},
        {"photo of 100 MB",
         command("photo " + large),
         {"error: cannot read the file \"" + large + "\": it is larger than 4 MB, the most it may hold"}},
        {"settings file of an endless device",
         settingsFrom("/dev/zero"),
         {"cannot read the settings file /dev/zero: it is not a regular file: a device"}},
        {"settings with comments after their values",
         settingsFrom(settingsFile),
         {"service_phone = [400-123-4567]", "request_timeout_ms = [2500]",
          "alipay_return_url = [http://127.0.0.1:8080/#/paid]"}},
        {"tap of blanks", command("tap \" \""), {"error: tap needs a view's number or text"}},
        {"80,000 characters with a byte that is not UTF-8",
         command("field 备注 " + std::string(40'000, 'a') + "\xff" + std::string(40'000, 'a')),
         {"error: line 1 is not UTF-8 text (its byte 40014 is 0xFF): nothing was done"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::size_t before = uitest::Driver::memoryBytes();
        const auto start = std::chrono::steady_clock::now();
        const uitest::WorkTime work;
        const std::string said = c.act();
        const auto took = work.elapsed();
        EXPECT_LT(took, kAnswerBound) << took.count() << " ms of processor time";
        EXPECT_LT(std::chrono::steady_clock::now() - start, kHangBound);
        RecordProperty(c.label, std::to_string(took.count()) + " ms");
        EXPECT_LT(uitest::Driver::memoryBytes(), before + (std::size_t{50} << 20));
        for (const auto& line : c.says) {
            EXPECT_NE(("\n" + said).find("\n" + line), std::string::npos) << line << "\n" << said.substr(0, 2000);
        }
    }
    EXPECT_EQ(field->text(), million);
    EXPECT_EQ(screen->photoSize, "");
    // Nothing was tapped by the blanks: the photo picker still shows.
    EXPECT_NE(app.topScreen(), screen.get());
}

// A field that holds a million characters gives them up in one edit.
TEST_F(BoundedInputTest, ASecondFieldIntoAMillionCharactersAnswersAtOnce)
{
    auto field = std::make_shared<ui::TextField>(ui::Rect{0, 100, 375, 40});
    field->setPlaceholder("备注");
    screen->view()->addSubview(field);
    const std::string million(1'000'000, 'a');
    ASSERT_EQ(run("field 备注 " + million + "\n", true), 0) << output.substr(0, 2000);
    ASSERT_EQ(field->text(), million);

    const auto start = std::chrono::steady_clock::now();
    const uitest::WorkTime work;
    EXPECT_EQ(run("field 备注 洗车\n", true), 0) << output.substr(0, 2000);
    const auto took = work.elapsed();
    EXPECT_LT(took, kAnswerBound) << took.count() << " ms of processor time";
    EXPECT_LT(std::chrono::steady_clock::now() - start, kHangBound);
    RecordProperty("second field", std::to_string(took.count()) + " ms");
    EXPECT_EQ(field->text(), "洗车");
}

} // namespace
