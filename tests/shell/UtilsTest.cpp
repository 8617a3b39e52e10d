// The shared utilities: the cases the screens rely on.

#include "platform/net/Reachability.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "shell/DateUtils.h"
#include "shell/DictionaryUtils.h"
#include "shell/ViewUtils.h"
#include "shell/ZQUtils.h"
#include "tests/support/AppDriver.h"

#include <gtest/gtest.h>

namespace {

class UtilsTest : public testing::Test {
protected:
    apptest::AppDriver app;
};

TEST_F(UtilsTest, ColoursFromHexText)
{
    const ui::Color blue = ui::Color::rgb(49, 158, 235);
    struct Case {
        const char* text;
        ui::Color color;
    };
    const Case cases[] = {
        {"319eeb", blue},       {"#319eeb", blue},          {"0x319eeb", blue},
        {" 319EEB\n", blue},    {"0X#319eeb", blue},        {"#319", ui::Color::clear()},
        {"#319ee", ui::Color::clear()}, {"#319eeb0", ui::Color::clear()}, {"", ui::Color::clear()},
        // A pair read as far as hexadecimal digits go: "G0" has none.
        {"G0FF00", ui::Color::rgb(0, 255, 0)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ZQUtils::colorWithHexString(c.text), c.color) << '"' << c.text << '"';
    }
}

TEST_F(UtilsTest, NetworkDetectReadsTheMonitorAtOnce)
{
    using Status = net::ReachabilityStatus;
    struct Case {
        Status status;
        bool reachable;
    };
    const Case cases[] = {
        {Status::NotReachable, false}, {Status::ViaWiFi, true}, {Status::ViaWWAN, true}, {Status::Unknown, true}};
    for (const auto& c : cases) {
        net::Reachability::shared().setStatusForTesting(c.status);
        EXPECT_EQ(ZQUtils::networkDetect(), c.reachable) << static_cast<int>(c.status);
    }
}

TEST_F(UtilsTest, ScreenMetrics)
{
    EXPECT_EQ(ZQUtils::GetScreeWidth(), 375);
    EXPECT_EQ(ZQUtils::GetScreeHeight(), 647);
    EXPECT_EQ(ZQUtils::GetFullScreeHeight(), 667);
    EXPECT_EQ(ZQUtils::getContentViewHeight(), 603);
}

TEST_F(UtilsTest, Validators)
{
    struct Case {
        bool (*check)(const std::string&);
        const char* text;
        bool accepted;
    };
    const Case cases[] = {
        {ZQUtils::validateCarNo, "京A12345", true},
        {ZQUtils::validateCarNo, "粤b1c2_3", true},
        {ZQUtils::validateCarNo, "京112345", false},
        {ZQUtils::validateCarNo, "京A123", false},
        {ZQUtils::validateCarNo, "港A12345", false},
        {ZQUtils::checkPasswordRule, "123456", false},
        {ZQUtils::checkPasswordRule, "abcdef", false},
        {ZQUtils::checkPasswordRule, "abc123", true},
        {ZQUtils::checkDrivingYears, "0", false},
        {ZQUtils::checkDrivingYears, "1", true},
        {ZQUtils::checkDrivingYears, "79", true},
        {ZQUtils::checkDrivingYears, "80", false},
        {ZQUtils::checkPhoneNumberRule, "13800138000", true},
        {ZQUtils::checkPhoneNumberRule, "1380013800a", false},
        {ZQUtils::isMobileNumber, "13800138000", true},
        {ZQUtils::isMobileNumber, "12800138000", false},
        {ZQUtils::checkValidateEmail, "li.ming@example.cn", true},
        {ZQUtils::checkValidateEmail, "li.ming@example", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.check(c.text), c.accepted) << c.text;
    }
}

TEST_F(UtilsTest, PhotosComeUprightWithin320)
{
    struct Case {
        ui::Size pixels;
        ZQImageOrientation orientation;
        ui::Size result;
    };
    const Case cases[] = {
        {{3264, 2448}, ZQImageOrientation::Right, {240, 320}},
        {{3264, 2448}, ZQImageOrientation::Up, {320, 240}},
        {{200, 100}, ZQImageOrientation::Up, {200, 100}},
        {{100, 640}, ZQImageOrientation::LeftMirrored, {320, 50}},
    };
    for (const auto& c : cases) {
        const auto photo = std::make_shared<ui::Image>("photo", c.pixels);
        EXPECT_EQ(ZQUtils::rotateImage(photo, c.orientation)->size(), c.result);
    }
}

TEST_F(UtilsTest, DeviceNames)
{
    EXPECT_EQ(ZQUtils::devicePlatformNamed("iPhone6,1"), "iPhone 5s (GSM)");
    EXPECT_EQ(ZQUtils::devicePlatformNamed("iPad2,4"), "iPad 2 (WiFi)");
    EXPECT_EQ(ZQUtils::devicePlatformNamed("x86_64"), "Simulator");
    EXPECT_EQ(ZQUtils::devicePlatformNamed("iPhone9,9"), "iPhone9,9");
}

TEST_F(UtilsTest, ViewFramesChangeOnePartAtATime)
{
    auto view = std::make_shared<ui::View>(ui::Rect(10, 20, 30, 40));
    ViewUtils::frameSetX(*view, 5);
    ViewUtils::frameSetYAdd(*view, 10);
    ViewUtils::frameSetWidth(*view, 50);
    EXPECT_EQ(view->frame(), ui::Rect(5, 30, 50, 40));
    EXPECT_EQ(ViewUtils::centerX(*view), 30);
    view->addSubview(std::make_shared<ui::View>());
    ViewUtils::removeAllSubview(*view);
    EXPECT_TRUE(view->subviews().empty());
}

TEST_F(UtilsTest, DatesAndTextsOfSeconds)
{
    // 2026-03-08, a Sunday, and 2026-03-09, a Monday, at 23:30 in Shanghai.
    const core::Date sunday{1772983800};
    const core::Date monday{sunday.seconds + 86400};
    EXPECT_EQ(DateUtils::dateToWeek(sunday), "7");
    EXPECT_EQ(DateUtils::dateToWeek(monday), "1");
    EXPECT_EQ(DateUtils::dateToDateAndTimeStr(sunday), "2026-03-08 23:30");

    struct Case {
        const char* seconds;
        const char* date;
    };
    const Case cases[] = {{"1772983800", "2026-03-08"}, {"0", ""}, {"", ""}, {"nil", ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(DateUtils::secondChangToDateString(c.seconds), c.date) << '"' << c.seconds << '"';
    }
    EXPECT_EQ(DateUtils::dateToSecondChang("2026-03-08"), "1772899200");
    EXPECT_EQ(DateUtils::dateToSecondChang("三月八日"), "0");
    EXPECT_EQ(DateUtils::dateToSecondChang("nil"), "");
}

TEST_F(UtilsTest, DictionaryReadsOnlyTheKindAskedFor)
{
    const auto answer = core::makeDictionary({{"Count", core::Value("12")},
                                              {"Price", core::Value(3.5)},
                                              {"Items", core::Value(core::makeList())},
                                              {"Name", core::Value(7)}});
    EXPECT_EQ(DictionaryUtils::integerForKey(*answer, "Count"), 12);
    EXPECT_EQ(DictionaryUtils::doubleForKey(*answer, "Price"), 3.5);
    EXPECT_EQ(DictionaryUtils::integerForKey(*answer, "Items"), 0);
    EXPECT_NE(DictionaryUtils::arrayForKey(*answer, "Items"), nullptr);
    EXPECT_EQ(DictionaryUtils::arrayForKey(*answer, "Count"), nullptr);
    EXPECT_TRUE(DictionaryUtils::stringForKey(*answer, "Name").isUnset());
    EXPECT_EQ(DictionaryUtils::stringForKey(*answer, "Count").text(), "12");
}

} // namespace
