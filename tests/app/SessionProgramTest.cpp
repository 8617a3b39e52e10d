// Scripted sessions of the zentivo program itself against the fixture
// service: a first launch that ends logged in, the back arrows, call-back
// URLs from other apps, a quick quote and a quote's detail, the account
// road, an agent's workbench, a web page shared, the mall and the
// activity page calling the app.

#include "api/ZQDBManager.h"
#include "app/launch/ZentivoApp.h"
#include "platform/core/BoundedFile.h"
#include "platform/core/Photo.h"
#include "platform/core/PropertyList.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/RemoteImageLoader.h"
#include "tests/service/FixtureService.h"
#include "tests/support/HostilePictures.h"
#include "tests/support/RefusedFiles.h"
#include "tests/support/RegionTables.h"
#include "tests/support/ThrowawayKey.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <sys/stat.h>

namespace {

// Runs a shell command line; its standard output and exit status.
struct Ran {
    std::string output;
    int status = -1;
};

Ran runCommand(const std::string& line)
{
    Ran ran;
    std::FILE* pipe = ::popen(line.c_str(), "r");
    if (!pipe) {
        return ran;
    }
    std::array<char, 4096> buffer{};
    while (const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), pipe)) {
        ran.output.append(buffer.data(), got);
    }
    const int status = ::pclose(pipe);
    ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return ran;
}

std::string quoted(const std::string& text) { return "'" + text + "'"; }

// The zentivo program on a script of tests/app (strict: it stops at the
// first failing command) against the service, in a home folder of its own.
// It runs in the repository's root, as tools/run-app.sh runs it, so that the
// files a script names (photos) are found from there.
// `environment` adds variables ("NAME='value' ...") to the program's own.
// The program on a script file, strict or going on past a failing command.
Ran runScriptFile(const std::string& path, const fixture::FixtureService& service, const std::string& environment,
                  bool strict)
{
    const auto home = std::filesystem::temp_directory_path() / ("zentivo-session-" + std::to_string(::getpid()));
    std::filesystem::remove_all(home);
    const auto root = std::filesystem::path(ZENTIVO_SCRIPTS).parent_path().parent_path();
    // The session takes up to some 30 seconds of its own waits, and longer
    // on a busy machine; the time-out only guards against a program that
    // never ends.
    const Ran ran = runCommand("cd " + quoted(root.string()) + " && " + environment +
                               " ZENTIVO_BASE_URL=" + quoted(service.baseURL()) +
                               " ZENTIVO_HOME=" + quoted(home.string()) + " timeout 180 " + quoted(ZENTIVO_PROGRAM) +
                               (strict ? " --strict" : "") + " --script " + quoted(path) + " 2>/dev/null");
    std::filesystem::remove_all(home);
    return ran;
}

Ran runScript(const std::string& script, const fixture::FixtureService& service, const std::string& environment = {})
{
    return runScriptFile(std::string(ZENTIVO_SCRIPTS) + "/" + script, service, environment, true);
}

// A replay that pays with Alipay too: a throwaway merchant key and a
// partner id of the demo's. `environment` adds variables, as for runScript.
Ran runPayingScript(const std::string& script, const fixture::FixtureService& service,
                    const std::string& environment = {})
{
    const apptest::ThrowawayKey key;
    return runScript(script, service,
                     "ZENTIVO_ALIPAY_KEY_FILE=" + quoted(key.path()) + " ZENTIVO_ALIPAY_PARTNER=2088000000000001 " +
                         environment);
}

// The pay records the service handed out, as "Type/UnitePayID", in order.
std::vector<std::string> payRecords(const fixture::FixtureService& service)
{
    std::vector<std::string> records;
    for (const auto& request : service.requests()) {
        if (request.path == fixture::FixtureService::kPayRecordPath) {
            records.push_back(request.field("Type").value_or("") + "/" + request.field("UnitePayID").value_or(""));
        }
    }
    return records;
}

// What the output (or a part of it) shows from the line that carries out
// `command` on.
std::string after(const std::string& output, const std::string& command)
{
    const auto at = output.find("> " + command + "\n");
    return at == std::string::npos ? std::string() : output.substr(at);
}

std::string after(const Ran& ran, const std::string& command) { return after(ran.output, command); }

// What the session drew after the command, up to the next one.
std::string shownBy(const Ran& ran, const std::string& command)
{
    const std::string rest = after(ran, command);
    return rest.substr(0, rest.find("\n> ", 1));
}

// The last picture the session drew.
std::string lastPicture(const Ran& ran)
{
    const auto last = ran.output.rfind("Window ");
    return last == std::string::npos ? std::string() : ran.output.substr(last);
}

// The guide left and the member logged in, as a script of a member begins.
constexpr const char* kLoggedIn =
    "swipe left\nswipe left\nswipe left\ntap 立即进入\nwait 0.5\nback\nlogin\n"
    "field 请输入手机号码 13800138000\ntap 获取验证码\nwait 2.5\nfield 请输入验证码 123456\ntap 登录\nwait 1\n";

// The push of an order awaiting payment.
const std::string kOrderPush =
    "push {\"aps\":{\"alert\":\"您的订单已通过审核\"},\"type\":\"2\",\"value\":\"201612140003\"}\n";

// The program on a script written here, in a folder of its own left after.
Ran runScriptText(const std::string& name, const std::string& script, const fixture::FixtureService& service,
                  bool strict)
{
    const auto folder = std::filesystem::temp_directory_path() / ("zentivo-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / (name + ".zentivo")) << script;
    Ran ran = runScriptFile((folder / (name + ".zentivo")).string(), service, {}, strict);
    std::filesystem::remove_all(folder);
    return ran;
}

class SessionProgramTest : public testing::Test {
protected:
    void SetUp() override
    {
        ZentivoApp::registerAll();
        if (!ui::Application::isDelegateClassRegistered("AppDelegate")) {
            GTEST_SKIP() << "the app's start-up (the delegate \"AppDelegate\") is not linked into zentivo yet";
        }
        ASSERT_TRUE(service.start());
    }

    fixture::FixtureService service;
};

TEST_F(SessionProgramTest, AScriptedFirstSessionLogsIn)
{
    const Ran ran = runScript("login-session.zentivo", service);

    EXPECT_EQ(ran.status, 0) << ran.output;
    // Through the guide to the tabs, then the login and its code.
    for (const char* shown : {"screen UserGuideViewController", "TabBar [途沃车险*] [途沃商城] [我的]",
                              "screen ZQLoginVC \"一键登陆\"", "Hud \"验证码已发送，请注意查收\"", "> tap 登录"}) {
        EXPECT_NE(ran.output.find(shown), std::string::npos) << shown << "\n" << ran.output;
    }
    std::size_t logins = 0;
    for (const auto& request : service.requests()) {
        if (request.path == "safe/login/do-login" && request.field("VerifyCode") == "123456") {
            ++logins;
        }
    }
    EXPECT_EQ(logins, 1u);
    // The last picture: the login has gone and the tabs show.
    const std::string last = lastPicture(ran);
    EXPECT_EQ(last.find("ZQLoginVC"), std::string::npos) << ran.output;
    EXPECT_NE(last.find("TabBar"), std::string::npos) << ran.output;
}

TEST_F(SessionProgramTest, EveryScreenOpenedOverAnotherIsLeftByItsBackArrow)
{
    const Ran ran = runScript("back-arrows.zentivo", service);

    EXPECT_EQ(ran.status, 0) << ran.output;
    // The agreement over the login, and back.
    const std::string agreement = after(ran, "tap 《驾伴用户协议》");
    EXPECT_NE(agreement.find("screen ZQUserProtocolVC"), std::string::npos) << ran.output;
    const std::string login = after(agreement, "back");
    EXPECT_EQ(login.find("ZQUserProtocolVC"), std::string::npos) << login;
    EXPECT_NE(login.find("screen ZQLoginVC"), std::string::npos) << login;
    // The order page that a push opened, and back to the tabs.
    const std::string order =
        after(ran, R"(push {"aps":{"alert":"您的订单有新进展"},"type":"2","value":"201612140001"})");
    EXPECT_NE(order.find("screen ZQOrderDetailVC \"订单详情\""), std::string::npos) << ran.output;
    const std::string last = lastPicture(ran);
    EXPECT_EQ(last.find("ZQOrderDetailVC"), std::string::npos) << ran.output;
    EXPECT_NE(last.find("TabBar"), std::string::npos) << ran.output;
}

TEST_F(SessionProgramTest, AQuickQuoteWithItsWheelsReachesTheQuoteList)
{
    const Ran ran = runScript("quick-quote.zentivo", service);

    EXPECT_EQ(ran.status, 0) << ran.output;
    // What the wheels and the typing left on the form, as the quote saw it.
    const std::string quoted = after(ran, "tap 立即报价");
    const std::string form = ran.output.substr(0, ran.output.size() - quoted.size());
    const std::string lastForm = form.substr(form.rfind("Window "));
    for (const char* shown :
         {"Label \"司机座位险\"", "Label \"乘客座位险\"", "Switch (selecedSwith) [off]", "Button \" 进口玻璃\""}) {
        EXPECT_NE(lastForm.find(shown), std::string::npos) << shown << "\n" << lastForm;
    }
    for (const char* shown : {"Button \" 上海\"", "TextField \"15\"", "Button \" 50万\""}) {
        EXPECT_NE(form.find(shown), std::string::npos) << shown << "\n" << form;
    }
    EXPECT_NE(quoted.find("screen ZQPriceDetailVC \"快速报价\""), std::string::npos) << ran.output;
    // The quote list asked for the quote with what the form handed it; the
    // pull-down brings the catalogue again.
    std::size_t catalogues = 0;
    std::vector<fixture::RecordedRequest> quotes;
    for (const auto& request : service.requests()) {
        catalogues += request.path == "safe/index" ? 1 : 0;
        if (request.path == "safe/standard-price/insurance-quote") {
            quotes.push_back(request);
        }
    }
    EXPECT_EQ(catalogues, 2u);
    ASSERT_FALSE(quotes.empty()) << ran.output;
    EXPECT_EQ(quotes.front().field("City"), "310100");
    EXPECT_EQ(quotes.front().field("Price"), "15");
    const std::string insurances = quotes.front().field("Insurances").value_or("");
    for (const char* sent : {R"("InsuranceID":"2","Range":"50万")", R"("InsuranceID":"6","Range":"进口玻璃")"}) {
        EXPECT_NE(insurances.find(sent), std::string::npos) << sent << "\n" << insurances;
    }
    // The theft cover and both seat covers are off.
    for (const char* off : {R"("InsuranceID":"3")", R"("InsuranceID":"4")", R"("InsuranceID":"5")"}) {
        EXPECT_EQ(insurances.find(off), std::string::npos) << off << "\n" << insurances;
    }
    // The advertisement and the badge open their pages.
    EXPECT_NE(after(ran, "tap adScrollView").find("screen ZQWebViewCtrl"), std::string::npos) << ran.output;
    EXPECT_NE(after(ran, "tap 活动").find("screen ZQActiviesVC"), std::string::npos) << ran.output;
    EXPECT_NE(lastPicture(ran).find("screen ZQCheXianFastVC"), std::string::npos) << ran.output;
}

TEST_F(SessionProgramTest, AQuoteDetailHandsTheQuoteOnOnceLoggedIn)
{
    const Ran ran = runScript("quote-detail.zentivo", service);

    EXPECT_EQ(ran.status, 0) << ran.output;
    // Every own item chosen: the first insurer's premium with the items in
    // place of its covers, the old one struck through.
    const std::string chosen = after(ran, "tap selectedBtn");
    EXPECT_NE(chosen.find("~~¥3647.67~~"), std::string::npos) << chosen;
    // The insurer's detail with the items it offers chosen.
    const std::string detail = after(ran, "tap 青鸾保险");
    EXPECT_NE(detail.find("screen ZQBaoXianDetailsVC \"青鸾保险\""), std::string::npos) << ran.output;
    EXPECT_NE(detail.find("途沃车险价"), std::string::npos) << detail;
    EXPECT_NE(after(ran, "tap 服务详情").find("途沃车险服务"), std::string::npos) << ran.output;
    // A guest gets the login; once logged in, the form.
    EXPECT_NE(after(ran, "tap 我要投保").find("screen ZQLoginVC"), std::string::npos) << ran.output;
    EXPECT_NE(lastPicture(ran).find("screen ZQWriteInformationVC \"填写投保信息\""), std::string::npos) << ran.output;
    std::size_t details = 0;
    for (const auto& request : service.requests()) {
        if (request.path == "safe/standard-price/insurance-detail") {
            ++details;
            EXPECT_EQ(request.field("InsuranceCompanyID"), "100");
        }
    }
    EXPECT_EQ(details, 1u);
}

TEST_F(SessionProgramTest, TheTerminalSaysWhatTheAppDidWithACallBackURL)
{
    const Ran ran = runScript("call-backs.zentivo", service);

    EXPECT_EQ(ran.status, 0) << ran.output;
    for (const char* said : {
             "URL handed to the app: the app showed \"分享成功\"\n",
             "URL handed to the app: the app will show \"分享成功\" once \"分享成功\" is answered (it waits behind "
             "it)\n",
             "URL handed to the app: the app refused it (its log: Alipay: refused a result URL: not a payment "
             "result)\n",
             "URL handed to the app: the app refused it (its log: openURL refused: ",
         }) {
        EXPECT_NE(ran.output.find(said), std::string::npos) << said << "\n" << ran.output;
    }
}

// The last request to the path that the service had, or none.
std::optional<fixture::RecordedRequest> lastRequestTo(const fixture::FixtureService& service, const std::string& path)
{
    std::optional<fixture::RecordedRequest> last;
    for (const auto& request : service.requests()) {
        if (request.path == path) {
            last = request;
        }
    }
    return last;
}

TEST_F(SessionProgramTest, AMemberAddsAnAddressChangesTheNicknameAndAvatarAndAppliesAsAnAgent)
{
    const Ran ran = runScript("account-profile.zentivo", service);

    EXPECT_EQ(ran.status, 0) << ran.output;
    // The area toolbar shows only with its wheels; neither screen opens with it.
    EXPECT_EQ(shownBy(ran, "tap 添加").find("Toolbar"), std::string::npos) << ran.output;
    EXPECT_NE(shownBy(ran, "tap areaControl").find("Toolbar ~ [完成]"), std::string::npos) << ran.output;
    EXPECT_EQ(shownBy(ran, "tap 完成").find("Toolbar"), std::string::npos) << ran.output;
    EXPECT_EQ(shownBy(ran, "tap avatarBtn").find("Toolbar"), std::string::npos) << ran.output;
    // The "我的" tab and the profile agree: not attested yet.
    EXPECT_NE(shownBy(ran, "tap 登录").find("Button \"未认证\" (renzhenBtn)"), std::string::npos) << ran.output;
    EXPECT_NE(shownBy(ran, "tap avatarBtn").find("Label \"未认证\""), std::string::npos) << ran.output;
    const auto address = lastRequestTo(service, "safe/address/add");
    ASSERT_TRUE(address) << ran.output;
    EXPECT_EQ(address->field("Receiver"), "周杰");
    EXPECT_EQ(address->field("Mobile"), "13700137000");
    EXPECT_EQ(address->field("Area"), "广东省深圳市南山区");
    EXPECT_EQ(address->field("Default"), "1");
    const auto update = lastRequestTo(service, "safe/safe-my/update-info");
    ASSERT_TRUE(update) << ran.output;
    EXPECT_EQ(update->field("MemberName"), "小明同学");
    // The picture file went up as the avatar's file part, in JPEG bytes.
    const auto avatar = lastRequestTo(service, "safe/safe-my/avatar-info");
    ASSERT_TRUE(avatar) << ran.output;
    const auto photo = std::find_if(avatar->parts.begin(), avatar->parts.end(),
                                    [](const fixture::RecordedItem& part) { return !part.fileName.empty(); });
    ASSERT_NE(photo, avatar->parts.end()) << ran.output;
    EXPECT_EQ(photo->bytes.substr(0, 3), "\xFF\xD8\xFF");
    const auto decoded = core::Photo::decode(core::Data(photo->bytes.begin(), photo->bytes.end()));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->pixelWidth(), decoded->pixelHeight());
    // The avatar's picture came from the service.
    EXPECT_NE(after(ran, "show").find("image " + service.baseURL() + "images/pixel.png"), std::string::npos)
        << ran.output;
    const auto prove = lastRequestTo(service, "safe/agent/prove");
    ASSERT_TRUE(prove) << ran.output;
    EXPECT_EQ(prove->field("TrueName"), "王小明");
    EXPECT_EQ(prove->field("Identification"), "330106199001011234");
    EXPECT_EQ(prove->field("BankCard"), "6222020200112233445");
    EXPECT_NE(lastPicture(ran).find("screen ZQAgentAtestVC \"实名认证\""), std::string::npos) << ran.output;
}

TEST_F(SessionProgramTest, AnAgentPagesEachIncomeTabOnTheWorkbenchAndCompares)
{
    const Ran ran = runScript("workbench.zentivo", service);

    EXPECT_EQ(ran.status, 0) << ran.output;
    // The agent check made the first tab the workbench, with the figures.
    const std::string workbench = after(ran, "tab 1");
    for (const char* shown : {"screen ZQCheXianJQVC \"工作台\"", "Label \"2.50万\"", "Label \"12.50%\""}) {
        EXPECT_NE(workbench.find(shown), std::string::npos) << shown << "\n" << ran.output;
    }
    // Each tab's two pages, each asked once with the agent's session.
    std::vector<std::string> pages;
    for (const auto& request : service.requests()) {
        if (request.path == "safe/index/index-income" && request.field("Token") == "agent-demo-8e41") {
            pages.push_back(request.field("Cate").value_or("") + ":" + request.field("Page").value_or(""));
        }
    }
    for (const char* page : {"1:2", "2:1", "2:2", "3:1", "3:2"}) {
        EXPECT_EQ(std::count(pages.begin(), pages.end(), page), 1) << page << " of " << testing::PrintToString(pages);
    }
    // The own record opened into its lines.
    EXPECT_NE(after(ran, "tap 14").find("ZQCheXianJQCell"), std::string::npos) << ran.output;
    // The compare handed the city and the price to the quote list.
    EXPECT_NE(after(ran, "tap 比价").find("screen ZQPriceDetailVC"), std::string::npos) << ran.output;
    const auto quote = lastRequestTo(service, "safe/standard-price/insurance-quote");
    ASSERT_TRUE(quote) << ran.output;
    EXPECT_EQ(quote->field("City"), "310100");
    EXPECT_EQ(quote->field("Price"), "18");
    EXPECT_NE(lastPicture(ran).find("screen ZQCheXianJQVC"), std::string::npos) << ran.output;
}

TEST_F(SessionProgramTest, AMemberPagesTheOrderTabsOpensEachKindOfOrderAndDeletesOne)
{
    const Ran ran = runScript("orders.zentivo", service);

    EXPECT_EQ(ran.status, 0) << ran.output;
    // Each tab asked once for its first page, all orders also for its second.
    std::vector<std::string> pages;
    for (const auto& request : service.requests()) {
        if (request.path == "safe/order/list") {
            pages.push_back(request.field("OrderStatus").value_or("") + ":" + request.field("Page").value_or(""));
        }
    }
    EXPECT_EQ(pages, (std::vector<std::string>{"-1:1", "0:1", "1:1", "-1:2"})) << ran.output;
    // The screen each order's state and type call for, until the next back.
    const auto untilBack = [&ran](const std::string& command) {
        const std::string shown = after(ran, command);
        return shown.substr(0, shown.find("\n> back"));
    };
    const std::pair<const char*, const char*> opened[] = {
        {"tap TW201612140001", "Label \" 等待审核 \""},
        {"tap TW201612130002", "Label \" 审核失败 \""},
        {"tap TW201612120003", "Label \"途沃尊享包\""},
        {"tap SC201612110004", "screen ZQShangeChengNoVC"},
        {"tap TW201612100005", "screen ZQOrderFinishDetailVC"},
        {"tap SC201612090006", "screen ZQshangchengOrderVC"},
        {"tap TW201612080007", "Label \" 订单取消 \""},
        {"tap 合计", "screen ZQInsuranceListVC"},
        {"tap 加入佩柯洛会员,免费获得车险", "screen ZQPayActivityVC"}};
    for (const auto& [command, shown] : opened) {
        EXPECT_NE(untilBack(command).find(shown), std::string::npos) << command << "\n" << ran.output;
    }
    // The paid order stays with the service's word; the cancelled one goes.
    EXPECT_NE(after(ran, "delete TW201612100005").find("已付款的订单不能删除"), std::string::npos) << ran.output;
    const std::string last = lastPicture(ran);
    EXPECT_NE(last.find("TW201612100005"), std::string::npos) << last;
    EXPECT_EQ(last.find("TW201612080007"), std::string::npos) << last;
}

TEST_F(SessionProgramTest, AQuoteBecomesAnOrderThroughThePlateCheckTheCarsModelAndTheOrderForm)
{
    const Ran ran = runScript("quote-to-order.zentivo", service);

    EXPECT_EQ(ran.status, 0) << ran.output;
    // The plate in capitals behind its province key, both dates from the wheel.
    const std::string beforeNext = ran.output.substr(0, ran.output.find("> tap 下一步\n"));
    const std::string form = beforeNext.substr(beforeNext.rfind("Window "));
    EXPECT_NE(form.find("screen ZQWriteInformationVC"), std::string::npos) << form;
    EXPECT_NE(form.find("TextField \"A88888\""), std::string::npos) << ran.output;
    EXPECT_NE(form.find("Label \"2027-01-02\""), std::string::npos) << ran.output;
    const auto plate = lastRequestTo(service, "safe/car/check-car-plate");
    ASSERT_TRUE(plate) << ran.output;
    EXPECT_EQ(plate->field("CarPlate"), "浙A88888");
    const auto car = lastRequestTo(service, "safe/car/add-car-info");
    ASSERT_TRUE(car) << ran.output;
    EXPECT_EQ(car->field("CarPlate"), "浙A88888");
    EXPECT_EQ(car->field("Name"), "张三");
    EXPECT_EQ(car->field("SaliStartTime"), "2027-01-01");
    EXPECT_EQ(car->field("BussinessStartTime"), "2027-01-02");
    EXPECT_EQ(car->field("CarInfo"), "大众FV7146FBDBG 宝来 1.4T 自动 舒适型");
    // The order of the registered car, the owner insured and applying.
    const auto order = lastRequestTo(service, "safe/order/creatOrder");
    ASSERT_TRUE(order) << ran.output;
    EXPECT_EQ(order->field("SafeCarID"), "5301");
    EXPECT_EQ(order->field("City"), "330100");
    EXPECT_EQ(order->field("InsuranceCompanyID"), "100");
    EXPECT_EQ(order->field("AddrID"), "501");
    EXPECT_EQ(order->field("ApplicantIdCard"), "330106199001011234");
    EXPECT_NE(after(ran, "tap 提交").find("screen ZQWaiteUnderWringVC \"审核结果\""), std::string::npos) << ran.output;
    EXPECT_NE(lastPicture(ran).find("screen ZQBaoXianDetailsVC \"青鸾保险\""), std::string::npos) << ran.output;
}

TEST_F(SessionProgramTest, TheCarScreensTakeACarFromTheWorkbenchAndFromOrderWriting)
{
    const Ran ran = runScript("car-entry.zentivo", service);

    EXPECT_EQ(ran.status, 0) << ran.output;
    // The car list with a row swiped away; a row searches the models.
    const std::string cars = after(ran, "delete 1");
    EXPECT_NE(cars.find("screen ZQMyCarVC \"我的车辆\""), std::string::npos) << ran.output;
    EXPECT_NE(cars.find("[4] ZQMyCarCell"), std::string::npos) << cars;
    EXPECT_EQ(cars.substr(0, cars.find("> tap 1")).find("[5] ZQMyCarCell"), std::string::npos) << cars;
    EXPECT_NE(after(ran, "tap 1").find("screen ZQCarModelVC \"选择车型\""), std::string::npos) << ran.output;
    // The plate the service does not know opened the car data form, whose
    // code shows in capitals and whose date came from the wheel.
    const auto plate = lastRequestTo(service, "safe/car/check-car-plate");
    ASSERT_TRUE(plate) << ran.output;
    EXPECT_EQ(plate->field("CarPlate"), "苏E12345");
    EXPECT_NE(after(ran, "field 请输入车辆识别代码 lfv2a21k6c4000001").find("TextField \"LFV2A21K6C4000001\""),
              std::string::npos)
        << ran.output;
    EXPECT_NE(after(ran, "date 2016-05-20").find("Label \"2016-05-20\""), std::string::npos) << ran.output;
    // Both pages of models asked with the car, the last model folded away.
    std::vector<std::string> pages;
    for (const auto& request : service.requests()) {
        if (request.path == "safe/car/getCarList" && request.field("VinCode") == "LFV2A21K6C4000001") {
            pages.push_back(request.field("Page").value_or(""));
        }
    }
    EXPECT_EQ(pages, (std::vector<std::string>{"1", "2"}));
    const std::string folded = after(ran, "tap 收起");
    EXPECT_EQ(folded.substr(0, folded.find("> wait")).find("宝来 2.0L"), std::string::npos) << folded;
    // The car registered with the chosen model, for the order form.
    const auto car = lastRequestTo(service, "safe/car/add-car-info");
    ASSERT_TRUE(car) << ran.output;
    EXPECT_EQ(car->field("CarPlate"), "苏E12345");
    EXPECT_EQ(car->field("CarBrand"), "宝来");
    EXPECT_EQ(car->field("VinCode"), "LFV2A21K6C4000001");
    EXPECT_EQ(car->field("EngineCode"), "CFB123456");
    EXPECT_EQ(car->field("BuyTime"), "2016-05-20");
    EXPECT_EQ(car->field("CarInfo"), "大众FV7166FBDBG 宝来 1.6L 自动 舒适型");
    EXPECT_NE(lastPicture(ran).find("screen ZQWriteOrdersVC \"填写订单\""), std::string::npos) << ran.output;
}

TEST_F(SessionProgramTest, AnAdvertisementsPageOpensTheAppsScreensAndIsSharedToEachClient)
{
    const Ran ran = runScript("web-and-share.zentivo", service);

    EXPECT_EQ(ran.status, 0) << ran.output;
    EXPECT_NE(after(ran, "tap adScrollView").find("screen ZQWebViewCtrl \"春季车险节\""), std::string::npos)
        << ran.output;
    for (const auto& [link, opened] :
         {std::pair{"tap 洗车服务", "screen ZQBuyServiceDetailVC"}, std::pair{"tap 我的订单", "screen ZQOrderListVC"},
          std::pair{"tap 我的积分", "screen ZQMyPointsVC"}}) {
        EXPECT_NE(after(ran, link).find(opened), std::string::npos) << link << "\n" << ran.output;
    }
    for (const char* said : {"wechat answered success", "wechat answered cancel", "weibo answered success",
                             "qq answered success: the app showed \"分享成功\""}) {
        EXPECT_NE(ran.output.find(said), std::string::npos) << said << "\n" << ran.output;
    }
}

TEST_F(SessionProgramTest, EachClientPaysAnOrderOnceAndThePaidOrderOffersNoSecondPayment)
{
    const Ran ran = runPayingScript("pay.zentivo", service);

    EXPECT_EQ(ran.status, 0) << ran.output;
    EXPECT_NE(after(ran, "tap 去付款").find("screen ZQOrderSureVC \"确认订单\""), std::string::npos) << ran.output;
    // Each client's cancel and success, and the bank page's success.
    EXPECT_NE(after(ran, "pay cancel").find("screen ZQPayDoneVC \"支付失败\""), std::string::npos) << ran.output;
    EXPECT_NE(after(ran, "pay success").find("screen ZQPayDoneVC \"支付成功\""), std::string::npos) << ran.output;
    EXPECT_NE(after(ran, "link 支付完成").find("screen ZQPayDoneVC \"支付成功\""), std::string::npos) << ran.output;
    // The payment app waits in the picture until it answers; the service
    // call's question is answered by its button.
    EXPECT_NE(after(ran, "tap 确认").find("the payment app (Alipay) is waiting: pay success | fail | cancel"),
              std::string::npos)
        << ran.output;
    EXPECT_NE(after(ran, "tap callNumber").find("AlertView \"提示\" \"是否拨打"), std::string::npos) << ran.output;
    const std::string declined = after(ran, "tap 取消");
    EXPECT_EQ(declined.substr(0, declined.find("\n> ", 1)).find("AlertView"), std::string::npos) << ran.output;
    // A pay record for each try, each order paid once: a cancelled try and
    // its success for the first two, the bank page's for the third.
    EXPECT_EQ(payRecords(service), (std::vector<std::string>{"1/UP201612140003", "1/UP201612140003", "2/UP201612160009",
                                                             "2/UP201612160009", "3/UP201612170010"}));
    // The channels told the service of each payment made, and only of those.
    std::vector<std::string> notices;
    for (const auto& request : service.requests()) {
        if (request.path == fixture::FixtureService::kNoticePath) {
            notices.push_back(request.field("out_trade_no").value_or(request.field("tn").value_or("")));
        }
        if (request.path == fixture::FixtureService::kBankPaidPath) {
            notices.push_back("bank");
        }
    }
    EXPECT_EQ(notices, (std::vector<std::string>{"UP201612140003", "201612140003918273", "bank"}));
    // Back from each paid result: the order again, paid, without its pay bar.
    const std::string last = lastPicture(ran);
    EXPECT_NE(last.find("screen ZQOrderDetailVC"), std::string::npos) << ran.output;
    EXPECT_NE(last.find("Label \" 已付款 \""), std::string::npos) << last;
    EXPECT_EQ(last.find("去付款"), std::string::npos) << last;
    std::size_t lookups = 0;
    for (const auto& request : service.requests()) {
        lookups += request.path == "safe/order/show-order" && request.field("SafeOrderID") == "201612140003" ? 1 : 0;
    }
    // The notification's lookup, the detail's own, the pay screen's before
    // it pays again after the cancelled try, and the one after the payment.
    EXPECT_EQ(lookups, 4U);
}

// Alipay, another app, may be left while it waits: its success still
// reaches the order list the person went back to, which no longer shows
// the order awaiting payment, and the order opens as paid.
TEST_F(SessionProgramTest, AnAlipayPaymentLeftWhileItWaitsStillShowsTheOrderPaid)
{
    const Ran ran = runPayingScript("pay-left.zentivo", service);

    EXPECT_EQ(ran.status, 0) << ran.output;
    EXPECT_NE(shownBy(ran, "tap 立即支付").find("the payment app (Alipay) is waiting"), std::string::npos)
        << ran.output;
    // Back on the order while Alipay waits.
    const std::string leaving = after(after(ran, "tap 立即支付"), "back");
    EXPECT_NE(leaving.substr(0, leaving.find("\n> ", 1)).find("screen ZQOrderDetailVC"), std::string::npos)
        << ran.output;
    // The list the success finds, and the list shown then: nothing awaits payment but the mall order.
    const std::string list = shownBy(ran, "show");
    EXPECT_NE(list.find("screen ZQOrderListVC"), std::string::npos) << list;
    EXPECT_EQ(list.find("TW201612120003"), std::string::npos) << list;
    EXPECT_NE(list.find("SC201612110004"), std::string::npos) << list;
    EXPECT_EQ(list.find("Alipay) is waiting"), std::string::npos) << list;
    const std::string reopened = lastPicture(ran);
    EXPECT_NE(reopened.find("screen ZQOrderFinishDetailVC"), std::string::npos) << reopened;
    EXPECT_NE(reopened.find("Label \" 已付款 \""), std::string::npos) << reopened;
    EXPECT_EQ(reopened.find("待付款"), std::string::npos) << reopened;
    EXPECT_EQ(payRecords(service), std::vector<std::string>{"1/UP201612120003"});
}

// One payment at a time, from the tap: while the membership's pay record
// is in flight (a slow service holds it until the offer has been asked a
// third time, after the second screen's refused tap, and the app waits for
// it longer than the commands between take), a second pay screen of the
// order presented by its notification fetches nothing and says a payment
// is under way; the record then starts Alipay alone, and the order is paid
// once.
TEST_F(SessionProgramTest, APayButtonTappedWhileAPayRecordIsInFlightFetchesNothing)
{
    constexpr const char* kOfferPath = "safe/order/order-oak-show";
    service.holdAnswers(fixture::FixtureService::kPayRecordPath);
    std::atomic<bool> scriptEnded{false};
    std::thread releaser([this, &scriptEnded] {
        const auto offers = [this] {
            const auto requests = service.requests();
            return std::count_if(requests.begin(), requests.end(),
                                 [](const fixture::RecordedRequest& request) { return request.path == kOfferPath; });
        };
        while (!scriptEnded && offers() < 3) {
            (void)service.waitForRequests(service.requestCount() + 1, 1000);
        }
        service.releaseHeld();
    });
    const Ran ran = runPayingScript("pay-in-flight.zentivo", service, "ZENTIVO_REQUEST_TIMEOUT_MS=150000");
    scriptEnded = true;
    releaser.join();

    EXPECT_EQ(ran.status, 0) << ran.output;
    // The second screen's 立即支付, the second of the session.
    const auto first = ran.output.find("> tap 立即支付\n");
    ASSERT_NE(first, std::string::npos) << ran.output;
    const auto at = ran.output.find("> tap 立即支付\n", first + 1);
    ASSERT_NE(at, std::string::npos) << ran.output;
    const std::string refused = ran.output.substr(at, ran.output.find("\n> ", at + 1) - at);
    EXPECT_NE(refused.find("上一笔支付尚未完成，请在支付应用中完成或取消"), std::string::npos) << ran.output;
    EXPECT_EQ(refused.find("is waiting"), std::string::npos) << refused;
    // The pay record was in flight before the refused tap and after it.
    EXPECT_NE(shownBy(ran, "tap 银联支付").find("waiting for the service: 1 request"), std::string::npos) << ran.output;
    const auto back = ran.output.find("> back\n", at);
    ASSERT_NE(back, std::string::npos) << ran.output;
    EXPECT_NE(
        ran.output.substr(back, ran.output.find("\n> ", back + 1) - back).find("waiting for the service: 1 request"),
        std::string::npos)
        << ran.output;
    // One record, for Alipay; the screen tapped after the payment finds the order paid.
    EXPECT_EQ(payRecords(service), std::vector<std::string>{"1/UP201612120003"});
    const std::string last = ran.output.substr(ran.output.rfind("> tap 立即支付\n"));
    EXPECT_NE(last.find("\n    Button \"已支付\"\n"), std::string::npos) << last;
}

// A pay screen opened again while Alipay waits hears the success: its pay
// button finds the order paid and says so, and no second pay record is
// asked for the order.
TEST_F(SessionProgramTest, ASecondPayScreenOfAnOrderPaidMeanwhileSaysItIsPaid)
{
    const Ran ran = runPayingScript("pay-twice.zentivo", service);

    EXPECT_EQ(ran.status, 0) << ran.output;
    const std::string second = after(after(ran.output, "pay success"), "tap 立即支付");
    const std::string shown = second.substr(0, second.find("\n> ", 1));
    EXPECT_NE(shown.find("screen ZQPayActivityVC \"确认订单\""), std::string::npos) << ran.output;
    // The pay button reads 已支付 and takes no touch (it has no number).
    EXPECT_NE(shown.find("\n    Button \"已支付\"\n"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("\"立即支付\""), std::string::npos) << shown;
    EXPECT_EQ(shown.find("is waiting"), std::string::npos) << shown;
    EXPECT_EQ(payRecords(service), std::vector<std::string>{"1/UP201612120003"});
    // Back on the order: paid, without the offer.
    const std::string last = lastPicture(ran);
    EXPECT_NE(last.find("Label \" 已付款 \""), std::string::npos) << last;
    EXPECT_EQ(last.find("加入佩柯洛会员"), std::string::npos) << last;
}

// The UnionPay plug-in covers the app while it waits, as on a phone: the
// window's commands are refused naming it and its answers, and its answer
// then opens the result page over the payment.
TEST_F(SessionProgramTest, TheUnionPayPlugInInFrontRefusesTheWindowsCommandsUntilItIsAnswered)
{
    const Ran ran = runScriptText("plug-in",
                                  std::string(kLoggedIn) + kOrderPush +
                                      "wait 1\n"
                                      "tap 去付款\nwait 0.5\nswipe up\ntap 银联支付\ntap 确认\nwait 1\nshow\n"
                                      "back\ntap 确认\nswipe up\npull\ntab 1\nlogin\npay success\nwait 1\n",
                                  service, false);

    const std::string refused =
        "error: the payment plug-in (UnionPay) in front takes the touch: pay success | fail | cancel";
    const std::string covered = after(ran, "show");
    EXPECT_NE(covered.find("the payment plug-in (UnionPay) is waiting"), std::string::npos) << ran.output;
    for (const char* command : {"back", "tap 确认", "swipe up", "pull", "tab 1", "login"}) {
        const std::string said = after(covered, command);
        EXPECT_EQ(said.find("\n"), said.find("\n" + refused + "\n")) << command << "\n" << ran.output;
    }
    EXPECT_NE(shownBy(ran, "pay success").find("screen ZQPayDoneVC \"支付成功\""), std::string::npos) << ran.output;
    EXPECT_EQ(payRecords(service), std::vector<std::string>{"2/UP201612140003"});
}

// What reaches the app while the UnionPay plug-in is in front, a push's
// order and the browser's share call-back, waits behind the plug-in and
// comes once it has answered.
TEST_F(SessionProgramTest, APushAndACallBackWaitBehindTheUnionPayPlugInUntilItAnswers)
{
    const Ran ran = runScriptText(
        "held",
        std::string(kLoggedIn) +
            "tab 3\ntap 我的订单\nwait 0.5\ntap SC201612110004\nwait 0.5\ntap 去付款\nwait 0.5\ntap 银联支付\n"
            "tap 确认支付\nwait 1\n" +
            kOrderPush + "open zentivo://shared com.apple.mobilesafari\nwait 1\nshow\npay cancel\nwait 2.5\nshow\n",
        service, true);
    ASSERT_EQ(ran.status, 0) << ran.output;

    const std::string held = "the app will show it once the payment plug-in (UnionPay) is answered";
    EXPECT_NE(shownBy(ran, kOrderPush.substr(0, kOrderPush.size() - 1)).find("push delivered: " + held),
              std::string::npos)
        << ran.output;
    EXPECT_NE(shownBy(ran, "open zentivo://shared com.apple.mobilesafari").find("URL handed to the app: " + held),
              std::string::npos)
        << ran.output;
    // Nothing came in front of the plug-in.
    const std::string covered = after(ran, "show");
    const std::string whileCovered = covered.substr(0, covered.find("\n> pay cancel\n"));
    EXPECT_NE(whileCovered.find("the payment plug-in (UnionPay) is waiting"), std::string::npos) << ran.output;
    EXPECT_EQ(whileCovered.find("分享成功"), std::string::npos) << ran.output;
    EXPECT_EQ(whileCovered.find("screen ZQOrderDetailVC"), std::string::npos) << ran.output;
    // Once it has answered, both come.
    const std::string last = lastPicture(ran);
    EXPECT_NE(last.find("分享成功"), std::string::npos) << ran.output;
    EXPECT_NE(last.find("screen ZQOrderDetailVC \"订单详情\""), std::string::npos) << ran.output;
}

// A payment cancelled on any channel leaves its order unpaid: back from
// each, the order still awaits payment and offers its pay button, and the
// service was never told of a payment.
TEST_F(SessionProgramTest, APaymentCancelledOnEachChannelLeavesTheOrderAwaitingPayment)
{
    const Ran ran = runPayingScript("pay-cancel.zentivo", service);

    EXPECT_EQ(ran.status, 0) << ran.output;
    EXPECT_NE(after(ran, "pay cancel").find("screen ZQPayDoneVC \"支付失败\""), std::string::npos) << ran.output;
    // Each return to an order, awaiting payment with its way to pay:
    // Alipay, UnionPay and the bank's page, the membership offer, the mall
    // order, and the mall order and the offer's order on the list's 待付款.
    struct Return {
        const char* screen;
        std::vector<std::string> shows;
    };
    const Return returns[] = {
        {"ZQOrderDetailVC", {"Label \" 待付款 \"", "Button \"去付款\""}},
        {"ZQOrderDetailVC", {"Label \" 待付款 \"", "Button \"去付款\""}},
        {"ZQOrderDetailVC", {"Label \" 待付款 \"", "Button \"去付款\""}},
        {"ZQOrderDetailVC", {"Label \" 待付款 \"", "Button \"加入佩柯洛会员,免费获得车险\""}},
        {"ZQShangeChengNoVC", {"Label \" 待付款 \"", "Button \"去付款\" (confirmBtn)"}},
        {"ZQOrderListVC",
         {"Label \"TW201612120003\"\n        [5] Button \" 待付款 \"",
          "Label \"SC201612110004\"\n        [8] Button \" 待付款 \""}},
    };
    std::size_t at = 0;
    for (const auto& shown : returns) {
        SCOPED_TRACE(std::string(shown.screen) + " after " + std::to_string(at));
        at = ran.output.find("> show\n", at);
        ASSERT_NE(at, std::string::npos) << ran.output;
        const std::string picture = ran.output.substr(at, ran.output.find("\n> ", at + 1) - at);
        at += 1;
        EXPECT_NE(picture.find(std::string("screen ") + shown.screen), std::string::npos) << picture;
        for (const auto& part : shown.shows) {
            EXPECT_NE(picture.find(part), std::string::npos) << part << "\n" << picture;
        }
        EXPECT_EQ(picture.find("已付款"), std::string::npos) << picture;
    }
    for (const auto& request : service.requests()) {
        EXPECT_NE(request.path, fixture::FixtureService::kNoticePath);
        EXPECT_NE(request.path, fixture::FixtureService::kBankPaidPath);
    }
    EXPECT_EQ(payRecords(service), (std::vector<std::string>{"1/UP201612140003", "2/UP201612140003", "3/UP201612140003",
                                                             "2/UP201612120003", "2/UP201612110004"}));
}

TEST_F(SessionProgramTest, MallOrdersArePaidSharedAndBoughtUpToThePaidOrder)
{
    const Ran ran = runScript("mall-orders.zentivo", service);

    EXPECT_EQ(ran.status, 0) << ran.output;
    for (const auto& [command, shown] :
         {std::pair{"tap 去付款", "screen ZQOrderConfirmVC \"支付\""},
          std::pair{"alert 放弃付款", "screen ZQShangeChengNoVC \"订单详情\""},
          std::pair{"tap SC201612090006", "Label \"TW8H3K2M\""},
          std::pair{"tap 兑换码使用规则", "screen ZQWebViewCtrl \"兑换码使用规则\""},
          std::pair{"tap 全年洗车卡", "screen ZQBuyServiceDetailVC \"商品详情\""},
          std::pair{"tap SUV/MPV", "Label \"799.00\""}, std::pair{"tap 立即购买", "screen ZQOrderConfirmVC \"支付\""},
          std::pair{"pay success", "screen ZQPayDoneVC \"支付成功\""}}) {
        EXPECT_NE(after(ran, command).find(shown), std::string::npos) << command << "\n" << ran.output;
    }
    const auto order = lastRequestTo(service, "safe/order/creat-oak-shop-order");
    ASSERT_TRUE(order) << ran.output;
    EXPECT_EQ(order->field("PropertyID"), "1022");
    EXPECT_EQ(order->field("ProductID"), "102");
    // The paid mall order that the payment's result opens, of the gift's product.
    const std::string last = lastPicture(ran);
    EXPECT_NE(last.find("screen ZQshangchengOrderVC"), std::string::npos) << last;
    EXPECT_NE(last.find("TW5Q7R9X"), std::string::npos) << last;
    EXPECT_NE(last.find("Label \"全年洗车卡\""), std::string::npos) << last;
}

TEST_F(SessionProgramTest, AMallOrderIsPaidOnceAndThenShowsItselfPaid)
{
    const Ran ran = runScript("mall-pay.zentivo", service);

    EXPECT_EQ(ran.status, 0) << ran.output;
    EXPECT_NE(after(ran, "tap 去付款").find("screen ZQOrderConfirmVC \"支付\""), std::string::npos) << ran.output;
    EXPECT_NE(after(ran, "pay success").find("screen ZQPayDoneVC \"支付成功\""), std::string::npos) << ran.output;
    // Back from the paid result: the same order, paid, without its pay button.
    const std::string shown = after(ran, "show");
    const std::string back = shown.substr(0, shown.find("\n> ", 1));
    EXPECT_NE(back.find("screen ZQShangeChengNoVC"), std::string::npos) << ran.output;
    EXPECT_NE(back.find("Label \" 已付款 \""), std::string::npos) << back;
    EXPECT_EQ(back.find("去付款"), std::string::npos) << back;
    std::size_t lookups = 0;
    for (const auto& request : service.requests()) {
        lookups += request.path == "safe/order/show-order" && request.field("SafeOrderID") == "201612110004" ? 1 : 0;
    }
    EXPECT_EQ(payRecords(service), std::vector<std::string>{"2/UP201612110004"});
    // The unpaid screen's own, the one after the payment, the paid screen's.
    EXPECT_EQ(lookups, 3U);
    const std::string last = lastPicture(ran);
    EXPECT_NE(last.find("screen ZQshangchengOrderVC"), std::string::npos) << last;
    EXPECT_NE(last.find("TW4D6F8H"), std::string::npos) << last;
}

// Each purchase is an order of its own in 我的订单, with what was bought and
// its own state; the whole list's second page stays after two payments.
TEST_F(SessionProgramTest, EachMallPurchaseIsAnOrderOfItsOwnListedInItsOwnState)
{
    const Ran ran = runScript("mall-purchases.zentivo", service);

    EXPECT_EQ(ran.status, 0) << ran.output;
    EXPECT_NE(after(ran, "pay cancel").find("screen ZQPayDoneVC \"支付失败\""), std::string::npos) << ran.output;
    // The paid package's own order, with its code.
    const std::string paid = shownBy(ran, "tap 去查看订单详情");
    for (const char* shown :
         {"screen ZQshangchengOrderVC", "Label \" 已付款 \"", "Label \"小保养套餐\"", "Label \"TW5Q7R9X\""}) {
        EXPECT_NE(paid.find(shown), std::string::npos) << shown << "\n" << paid;
    }
    // The latest purchase first, paid; the cancelled one after it, awaiting payment.
    const std::string listed = shownBy(ran, "tap 我的订单");
    const auto first = listed.find("Label \"SC201612150009\"");
    const auto second = listed.find("Label \"SC201612150008\"");
    ASSERT_NE(first, std::string::npos) << listed;
    ASSERT_NE(second, std::string::npos) << listed;
    EXPECT_LT(first, second);
    const std::string firstRow = listed.substr(first, second - first);
    const std::string secondRow = listed.substr(second, listed.find("TW201612140001", second) - second);
    for (const char* shown :
         {"Button \" 已付款 \"", "Label \"小保养套餐\"", "Label \" 五座轿车 \"", "Label \"¥299.00\""}) {
        EXPECT_NE(firstRow.find(shown), std::string::npos) << shown << "\n" << firstRow;
    }
    for (const char* shown :
         {"Button \" 待付款 \"", "Label \"全年洗车卡\"", "Label \" SUV/MPV \"", "Label \"¥799.00\""}) {
        EXPECT_NE(secondRow.find(shown), std::string::npos) << shown << "\n" << secondRow;
    }
    // The second page after the two payments.
    const std::string loaded = after(ran, "more");
    const std::string secondPage = loaded.substr(0, loaded.find("> tap 3\n"));
    for (const char* order : {"TW201612100005", "SC201612090006", "TW201612080007"}) {
        EXPECT_NE(secondPage.find(std::string("Label \"") + order + "\""), std::string::npos) << order << "\n"
                                                                                              << ran.output;
    }
    // 待付款 has the cancelled purchase, not the paid ones; it opens awaiting payment.
    const std::string awaiting = shownBy(ran, "tap 3");
    EXPECT_NE(awaiting.find("Label \"SC201612150008\""), std::string::npos) << awaiting;
    EXPECT_EQ(awaiting.find("SC201612150009"), std::string::npos) << awaiting;
    EXPECT_EQ(awaiting.find("SC201612110004"), std::string::npos) << awaiting;
    const std::string last = lastPicture(ran);
    for (const char* shown : {"screen ZQShangeChengNoVC", "Label \" 待付款 \"", "Label \"全年洗车卡\"",
                              "Label \" SUV/MPV \"", "Label \"¥799.00\"", "Button \"去付款\""}) {
        EXPECT_NE(last.find(shown), std::string::npos) << shown << "\n" << last;
    }
    // Two pay records for the two purchases, one for the list's order; no
    // paid pay id asked again.
    EXPECT_EQ(payRecords(service),
              (std::vector<std::string>{"2/UP201612150008", "2/UP201612150009", "2/UP201612110004"}));
}

TEST_F(SessionProgramTest, AMembershipPaysAnOrderAndAPaidOrdersCodeGoesByTextMessage)
{
    const Ran ran = runScript("paid-order.zentivo", service);

    EXPECT_EQ(ran.status, 0) << ran.output;
    const std::string offer = after(ran, "tap 加入佩柯洛会员,免费获得车险");
    for (const char* shown : {"screen ZQPayActivityVC \"确认订单\"", "Label \"免费车险\"", "Label \"¥3790.00\""}) {
        EXPECT_NE(offer.find(shown), std::string::npos) << shown << "\n" << ran.output;
    }
    const auto record = lastRequestTo(service, "safe/order/go");
    ASSERT_TRUE(record) << ran.output;
    EXPECT_EQ(record->field("UnitePayID"), "UP201612120003");
    EXPECT_EQ(record->field("Type"), "2");
    EXPECT_NE(after(ran, "pay success").find("screen ZQPayDoneVC \"支付成功\""), std::string::npos) << ran.output;
    const std::string fromResult = after(ran, "tap 去查看订单详情");
    EXPECT_NE(fromResult.find("screen ZQOrderFinishDetailVC"), std::string::npos) << ran.output;
    // Back from the paid order closes the notification's screens.
    const auto backAt = fromResult.find("> back\n");
    const std::string afterBack = fromResult.substr(backAt, fromResult.find("> tab 3") - backAt);
    EXPECT_NE(afterBack.find("screen ZQNav0ViewController"), std::string::npos) << ran.output;
    EXPECT_NE(after(ran, "tap TW201612100005").find("Label \"TW8H3K2M\""), std::string::npos) << ran.output;
    const std::string sent = after(ran, "sms send");
    EXPECT_NE(sent.find("兑换码是TW8H3K2M"), std::string::npos) << ran.output;
    EXPECT_NE(sent.find("Hud \"发送成功\""), std::string::npos) << ran.output;
    // Paid, the membership order awaits payment no longer and opens as paid.
    const std::string awaiting = shownBy(ran, "tap 待付款");
    EXPECT_NE(awaiting.find("SC201612110004"), std::string::npos) << awaiting;
    EXPECT_EQ(awaiting.find("TW201612120003"), std::string::npos) << awaiting;
    const std::string reopened = shownBy(ran, "tap TW201612120003");
    EXPECT_NE(reopened.find("screen ZQOrderFinishDetailVC"), std::string::npos) << reopened;
    EXPECT_NE(reopened.find("Label \" 已付款 \""), std::string::npos) << reopened;
    EXPECT_EQ(reopened.find("待付款"), std::string::npos) << reopened;
    EXPECT_NE(lastPicture(ran).find("screen ZQOrderListVC"), std::string::npos) << ran.output;
}

TEST_F(SessionProgramTest, AMemberGoesThroughPointsMessagesAndSettingsAndLogsOut)
{
    const Ran ran = runScript("mine.zentivo", service);

    EXPECT_EQ(ran.status, 0) << ran.output;
    // "Your order has passed review, please pay" opens an order awaiting payment.
    EXPECT_NE(shownBy(ran, "tap 订单进展").find("Label \" 待付款 \""), std::string::npos) << ran.output;
    EXPECT_NE(after(ran, "tab 3").find("screen ZQLoginVC"), std::string::npos) << ran.output;
    for (const auto& [command, shown] :
         {std::pair{"tap 我的积分", "screen ZQMyPointsVC \"我的积分\""},
          std::pair{"tap 车险订单浙A12345", "Label \"车辆损失险\""}, std::pair{"tap 积分支出", "Label \"-1000\""},
          std::pair{"tap 系统通知", "screen ZQMsgCenterDetailsViewController \"消息详情\""},
          std::pair{"tap 订单进展", "screen ZQOrderDetailVC"}, std::pair{"tap 礼品到账", "screen ZQPresentVC"},
          std::pair{"tap 关于我们", "screen ZQAboutUsVC \"关于我们\""}}) {
        EXPECT_NE(after(ran, command).find(shown), std::string::npos) << command << "\n" << ran.output;
    }
    const auto feedback = lastRequestTo(service, "safe/safe-my/feedback");
    ASSERT_TRUE(feedback) << ran.output;
    EXPECT_EQ(feedback->field("Content"), "希望增加更多保险公司");
    const auto logout = lastRequestTo(service, "safe/safe-my/log-out");
    ASSERT_TRUE(logout) << ran.output;
    EXPECT_EQ(logout->field("Token"), "demo-token-5f2c");
    // Logged out, the tab asks for a login again.
    EXPECT_NE(lastPicture(ran).find("screen ZQLoginVC"), std::string::npos) << ran.output;
}

TEST_F(SessionProgramTest, AGuestPagesTheMallChangesItsCityAndCategoryAndBuysAProductOnceLoggedIn)
{
    const Ran ran = runScript("mall.zentivo", service);

    EXPECT_EQ(ran.status, 0) << ran.output;
    // The year's car-wash card of the list opens its own detail at its price.
    const std::string card = shownBy(ran, "tap 全年洗车卡");
    for (const char* shown : {"screen ZQBuyServiceDetailVC", "Label \"全年洗车卡\"", "Label \"699.00\""}) {
        EXPECT_NE(card.find(shown), std::string::npos) << shown << "\n" << card;
    }
    for (const auto& [command, shown] :
         {std::pair{"tab 2", "Label \"精致洗车\""}, std::pair{"tap 宁波", "NavigationBar [宁波]"},
          std::pair{"tap 保养维修", "Label \"大保养套餐\""}, std::pair{"tap 产品介绍", "Hud \"没有更多产品介绍\""},
          std::pair{"tap 宁波精致洗车", "screen ZQBuyServiceDetailVC"}, std::pair{"tap 立即购买", "screen ZQLoginVC"},
          std::pair{"tap 银联支付", "screen ZQOrderConfirmVC"},
          std::pair{"tap 去查看订单详情", "screen ZQshangchengOrderVC"}}) {
        EXPECT_NE(after(ran, command).find(shown), std::string::npos) << command << "\n" << ran.output;
    }
    std::vector<std::string> asked;
    for (const auto& request : service.requests()) {
        if (request.path == "safe/product/list") {
            asked.push_back(request.field("CityStationID").value_or("") + "/" +
                            request.field("CategoryID").value_or("") + "/" + request.field("Comment").value_or("") +
                            "/" + request.field("Page").value_or(""));
        }
    }
    EXPECT_EQ(asked, (std::vector<std::string>{"1/0/0/1", "1/0/0/2", "1/0/1/1", "1/0/0/1", "12/0/0/1", "12/0/0/2",
                                               "12/2/0/1", "12/1/0/1"}));
    // The paid order shows the product bought, its price and the station it was bought in.
    const std::string paid = lastPicture(ran);
    for (const char* shown : {"Label \"宁波精致洗车\"", "Label \"¥35.00\"", "Label \"宁波\""}) {
        EXPECT_NE(paid.find(shown), std::string::npos) << shown << "\n" << paid;
    }
}

TEST_F(SessionProgramTest, AMemberCopiesAGiftCodeSharesAnotherAndFollowsTheFriendsRanking)
{
    const Ran ran = runScript("gifts.zentivo", service);

    EXPECT_EQ(ran.status, 0) << ran.output;
    for (const auto& [command, shown] :
         {std::pair{"tap messageBtn", "screen ZQMsgCenterVC \"我的消息\""}, std::pair{"tap 复制兑换码", "复制成功"},
          std::pair{"tap 查看使用说明", "到椋桥好车合作门店出示兑换码"},
          std::pair{"tap 如何使用", "奖品将寄往您的保单邮寄地址"}, std::pair{"tap 王小明", "screen ZQOrderDetailVC"},
          std::pair{"tap callNumber", "the app asked the phone to open tel:"},
          std::pair{"tap 使用说明", "screen ZQWebViewCtrl \"兑换码使用规则\""}, std::pair{"tap 我的好友", "1.23万"},
          std::pair{"tap TW8K2Q", "复制成功"}, std::pair{"sms send", "发送成功"}}) {
        EXPECT_NE(after(ran, command).find(shown), std::string::npos) << command << "\n" << ran.output;
    }
    // Each page of gifts once, and each list of friends from its own first page.
    const auto pages = [this](const std::string& path) {
        std::vector<std::string> asked;
        for (const auto& request : service.requests()) {
            if (request.path == path) {
                asked.push_back(request.field("Page").value_or(""));
            }
        }
        return asked;
    };
    EXPECT_EQ(pages("safe/safe-gift/get-my-safe-gift-list"), (std::vector<std::string>{"1", "2"})) << ran.output;
    EXPECT_EQ(pages("safe/safe-agent-level/get-my-safe-month-rank-list"), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(pages("safe/safe-agent-level/get-my-safe-level-list"), (std::vector<std::string>{"1", "2"}));
    const auto order = lastRequestTo(service, "safe/order/show-order");
    ASSERT_TRUE(order) << ran.output;
    EXPECT_EQ(order->field("SafeOrderID"), "201612130002");
}

TEST_F(SessionProgramTest, TheActivityPageCallsTheAppAsAGuestAndOnceLoggedIn)
{
    const Ran ran = runScript("activity.zentivo", service);

    EXPECT_EQ(ran.status, 0) << ran.output;
    EXPECT_NE(after(ran, "wait 0.5").find("screen ZQActiviesVC \"春季车险节\""), std::string::npos) << ran.output;
    for (const char* said :
         {"> page isApp()\nthe page answered \"1\"", "> page getOrderID()\nthe page answered \"undefined\"",
          "> page isToken()\nthe page answered \"undefined\"",
          "> page isToken()\nthe page answered \"demo-token-5f2c\"", "wechat answered cancel",
          "wechat answered success"}) {
        EXPECT_NE(ran.output.find(said), std::string::npos) << said << "\n" << ran.output;
    }
    for (const auto& [command, shown] :
         {std::pair{"tap 登录领取", "screen ZQLoginVC"}, std::pair{"tap 洗车服务", "screen ZQBuyServiceDetailVC"},
          std::pair{"tap 快速报价", "screen ZQActivityFastVC"}, std::pair{"tap 立即报价", "screen ZQBaoXianDetailsVC"},
          std::pair{"tap 我的订单", "screen ZQOrderListVC"}, std::pair{"tap 客服电话", "是否拨打"}}) {
        EXPECT_NE(after(ran, command).find(shown), std::string::npos) << command << "\n" << ran.output;
    }
    EXPECT_NE(lastPicture(ran).find("screen ZQCheXianFastVC"), std::string::npos) << ran.output;
    // The page came once by itself and once more after the login; each share was reported first.
    std::size_t loads = 0;
    std::vector<std::string> reports;
    for (const auto& request : service.requests()) {
        loads += request.path == "activity/spring.html" ? 1 : 0;
        if (request.path == "safe/guess-star/add-guess-star-gift") {
            reports.push_back(request.field("Token").value_or("") + "/" + request.field("ActivityID").value_or(""));
        }
    }
    EXPECT_EQ(loads, 2u) << ran.output;
    EXPECT_EQ(reports, (std::vector<std::string>{"demo-token-5f2c/3", "demo-token-5f2c/3"}));
    // The activity quick quote asked the page's insurer for the quote of the city and price chosen.
    const auto quote = lastRequestTo(service, "safe/standard-price/insurance-detail");
    ASSERT_TRUE(quote) << ran.output;
    EXPECT_EQ(quote->field("InsuranceCompanyID"), "3");
    EXPECT_EQ(quote->field("City"), "310100");
    EXPECT_EQ(quote->field("Price"), "15");
}

// A replay saved with a byte-order mark before its first line, or with CR LF
// line ends, runs as one saved without: each line is echoed as written and
// carried out, and the guide is left.
TEST_F(SessionProgramTest, AReplaySavedWithAByteOrderMarkOrCrLfLineEndsRunsAsWritten)
{
    for (const char* script : {"byte-order-mark.zentivo", "crlf-lines.zentivo"}) {
        SCOPED_TRACE(script);
        const Ran ran = runScript(script, service);
        EXPECT_EQ(ran.status, 0) << ran.output;
        const auto first = ran.output.find("\n> swipe left\n");
        ASSERT_NE(first, std::string::npos) << ran.output;
        EXPECT_EQ(ran.output.find("\n> "), first) << ran.output;
        EXPECT_NE(ran.output.find("> tap 立即进入\n"), std::string::npos) << ran.output;
        EXPECT_EQ(ran.output.find("\\r"), std::string::npos) << ran.output;
        EXPECT_EQ(ran.output.find("\r"), std::string::npos) << ran.output;
        EXPECT_EQ(lastPicture(ran).find("UserGuideViewController"), std::string::npos) << ran.output;
    }
}

// Settings the app cannot take are named on its output as it starts, where
// the person starting it sees them (the log may go to a file), and the app
// starts with what stays.
TEST_F(SessionProgramTest, SettingsOutOfRangeAreNamedAsTheAppStarts)
{
    const auto folder = std::filesystem::temp_directory_path() / ("zentivo-settings-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "settings.conf") << "activity_host = nonsense\npage_memory_mb = 1\nrequest_timeout_ms = 0\n";
    std::ofstream(folder / "show.zentivo") << "show\n";
    const Ran ran = runCommand("ZENTIVO_SETTINGS=" + quoted((folder / "settings.conf").string()) +
                               " ZENTIVO_BASE_URL=" + quoted(service.baseURL()) + " ZENTIVO_HOME=" +
                               quoted((folder / "home").string()) + " timeout 60 " + quoted(ZENTIVO_PROGRAM) +
                               " --strict --script " + quoted((folder / "show.zentivo").string()) + " 2>/dev/null");
    std::filesystem::remove_all(folder);

    EXPECT_EQ(ran.status, 0) << ran.output;
    const std::string said =
        "zentivo: settings: activity_host = \"nonsense\" is refused: it takes an http or https address with a host "
        "and no query or fragment; the default stays (http://127.0.0.1:8080)\n"
        "zentivo: settings: page_memory_mb = \"1\" is refused: it takes a whole number of megabytes, at least 128; "
        "the default stays (512)\n"
        "zentivo: settings: request_timeout_ms = \"0\" is refused: it takes a whole number of milliseconds, at least "
        "100; the default stays (15000)\n";
    EXPECT_EQ(ran.output.substr(0, said.size()), said) << ran.output;
    // The app reached the service all the same.
    EXPECT_GT(service.requestCount(), 0u) << ran.output;
}

// What the app cannot start with stops it before any request leaves, with
// a line on its error output that names the setting, and a status a
// program reads as an error, not as a signal.
class StartRefusalTest : public SessionProgramTest {
protected:
    // The program with the environment's settings on a script that would
    // show the first screen; its output and error output together.
    Ran start(const std::string& environment)
    {
        const auto folder = std::filesystem::temp_directory_path() / ("zentivo-start-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "show.zentivo") << "show\n";
        const Ran ran = runCommand(environment + " ZENTIVO_HOME=" + quoted((folder / "home").string()) +
                                   " timeout 60 " + quoted(ZENTIVO_PROGRAM) + " --strict --script " +
                                   quoted((folder / "show.zentivo").string()) + " 2>&1");
        std::filesystem::remove_all(folder);
        return ran;
    }

    // A copy of the source tree's resource folder as "resources" in the
    // folder; its path.
    static std::filesystem::path copyResources(const std::filesystem::path& folder)
    {
        const auto resources = folder / "resources";
        std::filesystem::copy(std::filesystem::path(ZENTIVO_SCRIPTS).parent_path().parent_path() / "resources",
                              resources, std::filesystem::copy_options::recursive);
        return resources;
    }
};

TEST_F(StartRefusalTest, ABaseAddressTheAppCannotTakeStopsItByName)
{
    for (const std::string& address :
         {std::string("ftp://h/"), std::string("http://h/?x=/"), std::string("http://h/#/"), std::string("nonsense"),
          service.baseURL() + "?x=/"}) {
        SCOPED_TRACE(address);
        const Ran ran = start("ZENTIVO_BASE_URL=" + quoted(address));
        EXPECT_GT(ran.status, 0) << ran.output;
        EXPECT_LT(ran.status, 128) << ran.output;
        EXPECT_NE(ran.output.find("zentivo: settings: base_url = \"" + address + "\" is refused: "), std::string::npos)
            << ran.output;
        EXPECT_NE(ran.output.find("the app does not start without one"), std::string::npos) << ran.output;
        EXPECT_EQ(ran.output.find("Window "), std::string::npos) << ran.output;
    }
    EXPECT_EQ(service.requestCount(), 0u);
}

TEST_F(StartRefusalTest, AResourceFolderWithoutLayoutsStopsItByName)
{
    const Ran ran = start("ZENTIVO_RESOURCES=/nonexistent ZENTIVO_BASE_URL=" + quoted(service.baseURL()));
    EXPECT_GT(ran.status, 0) << ran.output;
    EXPECT_LT(ran.status, 128) << ran.output;
    EXPECT_NE(ran.output.find("zentivo: settings: resources = \"/nonexistent\" is refused: "), std::string::npos)
        << ran.output;
    EXPECT_EQ(ran.output.find("Window "), std::string::npos) << ran.output;
    EXPECT_EQ(service.requestCount(), 0u);
}

// A settings file named that cannot be read as settings stops the app by
// its name and why, whether or not the environment names the service: no
// value of it may give way to a default, the built-in service address
// least of all. One that reads and sets no address runs on the built-in one.
TEST_F(StartRefusalTest, ASettingsFileThatCannotBeReadStopsItByNameBeforeAnyRequest)
{
    namespace fs = std::filesystem;
    const auto folder = fs::temp_directory_path() / ("zentivo-settings-files-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string lines = "request_timeout_ms = 2000\nbase_url = " + service.baseURL() + "\n";
    std::string utf16 = "\xFF\xFE";
    for (const char c : lines) {
        utf16 += std::string{c, '\0'};
    }
    std::ofstream(folder / "utf16.conf", std::ios::binary) << utf16;
    std::ofstream(folder / "large.conf") << lines;
    fs::resize_file(folder / "large.conf", std::uintmax_t{2} << 20);
    fs::create_directories(folder / "folder.conf");
    struct Case {
        const char* name;
        const char* why;
    };
    const Case cases[] = {
        {"missing.conf", "No such file or directory"},
        {"utf16.conf", "it is not UTF-8 text: it begins with a UTF-16 byte-order mark"},
        {"folder.conf", "it is not a regular file: a folder"},
        {"large.conf", "it is larger than 1 MB, the most it may hold"},
    };
    for (const Case& c : cases) {
        for (const std::string& baseURL : {std::string(), service.baseURL()}) {
            SCOPED_TRACE(std::string(c.name) + " with ZENTIVO_BASE_URL=" + baseURL);
            const std::string file = (folder / c.name).string();
            const Ran ran = start("ZENTIVO_SETTINGS=" + quoted(file) +
                                  (baseURL.empty() ? std::string() : " ZENTIVO_BASE_URL=" + quoted(baseURL)));
            EXPECT_EQ(ran.status, 1) << ran.output;
            EXPECT_NE(ran.output.find("zentivo: settings: cannot read the settings file " + file + ": " + c.why +
                                      "; the app does not start without it\n"),
                      std::string::npos)
                << ran.output;
            EXPECT_EQ(ran.output.find("Window "), std::string::npos) << ran.output;
            EXPECT_EQ(ran.output.find("net: "), std::string::npos) << ran.output;
        }
    }
    EXPECT_EQ(service.requestCount(), 0u);

    // A file that reads and names no service address: the built-in one serves.
    std::ofstream(folder / "plain.conf") << "request_timeout_ms = 2000\n";
    const Ran ran = start("ZENTIVO_SETTINGS=" + quoted((folder / "plain.conf").string()));
    fs::remove_all(folder);
    EXPECT_EQ(ran.status, 0) << ran.output;
    EXPECT_EQ(ran.output.find("zentivo: settings: "), std::string::npos) << ran.output;
    EXPECT_NE(ran.output.find("Window "), std::string::npos) << ran.output;
    EXPECT_EQ(service.requestCount(), 0u);
}

// A region database whose table holds no province rows (none at all, or
// the root and a city without the province between them) would give the
// area wheels nothing to show: the start stops by its name before any
// request.
TEST_F(StartRefusalTest, ARegionDatabaseWithoutProvinceRowsStopsTheStartByName)
{
    namespace fs = std::filesystem;
    const apptest::ScratchFolder folder;
    const fs::path resources = copyResources(folder.path());
    const fs::path database = resources / "pkodb.sqlite";
    for (const char* rows : {"", apptest::kRegionRowsWithoutProvinces}) {
        SCOPED_TRACE(rows);
        apptest::writeRegionDatabase(database, rows);
        const Ran ran =
            start("ZENTIVO_RESOURCES=" + quoted(resources.string()) + " ZENTIVO_BASE_URL=" + quoted(service.baseURL()));
        EXPECT_EQ(ran.status, 1) << ran.output;
        EXPECT_NE(ran.output.find("zentivo: the region database \"" + database.string() +
                                  "\" is refused: its region table holds no province rows; the app does not start "
                                  "without it\n"),
                  std::string::npos)
            << ran.output;
        EXPECT_EQ(ran.output.find("Window "), std::string::npos) << ran.output;
    }
    EXPECT_EQ(service.requestCount(), 0u);
}

// A session that turns the area wheels reads the region database and writes
// nothing among the resources: no file comes, goes or changes there.
TEST_F(StartRefusalTest, AGoodSessionWritesNothingIntoTheResources)
{
    namespace fs = std::filesystem;
    const apptest::ScratchFolder folder;
    const fs::path resources = copyResources(folder.path());
    // Each file's name, kind, size and time of its last change.
    const auto listing = [&] {
        std::vector<std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(resources)) {
            struct stat status {};
            EXPECT_EQ(::lstat(entry.path().c_str(), &status), 0) << entry.path();
            files.push_back(fs::relative(entry.path(), resources).string() + " " + std::to_string(status.st_mode) +
                            " " + std::to_string(status.st_size) + " " + std::to_string(status.st_mtim.tv_sec) + "." +
                            std::to_string(status.st_mtim.tv_nsec));
        }
        std::sort(files.begin(), files.end());
        return files;
    };
    const auto before = listing();
    ASSERT_NE(std::find_if(before.begin(), before.end(),
                           [](const std::string& file) { return file.starts_with("pkodb.sqlite "); }),
              before.end());
    // The account's replay turns the area wheels of a new address.
    const Ran ran = runScript("account-profile.zentivo", service, "ZENTIVO_RESOURCES=" + quoted(resources.string()));
    EXPECT_EQ(ran.status, 0) << ran.output;
    EXPECT_EQ(listing(), before);
}

// A resource folder that lacks a screen's layout (its region database there)
// stops the app once, at the first screen that needs it, by the layout's
// name.
TEST_F(StartRefusalTest, AScreenWhoseLayoutCannotLoadStopsTheAppOnceByName)
{
    const auto resources =
        std::filesystem::temp_directory_path() / ("zentivo-few-layouts-" + std::to_string(::getpid()));
    std::filesystem::create_directories(resources / "layouts");
    std::filesystem::copy_file(std::filesystem::path(ZENTIVO_SCRIPTS).parent_path().parent_path() / "resources" /
                                   "pkodb.sqlite",
                               resources / "pkodb.sqlite");
    const Ran ran =
        start("ZENTIVO_RESOURCES=" + quoted(resources.string()) + " ZENTIVO_BASE_URL=" + quoted(service.baseURL()));
    std::filesystem::remove_all(resources);
    EXPECT_GT(ran.status, 0) << ran.output;
    EXPECT_LT(ran.status, 128) << ran.output;
    const std::string said = "cannot be loaded (";
    const auto at = ran.output.find(said);
    ASSERT_NE(at, std::string::npos) << ran.output;
    EXPECT_EQ(ran.output.find(said, at + 1), std::string::npos) << ran.output;
    EXPECT_NE(ran.output.find("zentivo: the layout named \""), std::string::npos) << ran.output;
}

// A layout that is there but cannot serve its screen stops the app as a
// missing one does, by the layout's name and why, with an error status and
// at once: the login's layout, which `tab 3` opens for a guest, missing,
// empty, holding no view, lacking an outlet the screen uses, or no regular
// file (a folder; a named pipe and an endless device, each refused unread).
// Runs alone (this folder's CMakeLists.txt), as it measures time.
TEST_F(StartRefusalTest, ALayoutThatCannotServeItsScreenStopsTheAppAtOnceByName)
{
    namespace fs = std::filesystem;
    const auto folder = fs::temp_directory_path() / ("zentivo-broken-layouts-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    (void)copyResources(folder);
    const fs::path layout = folder / "resources" / "layouts" / "ZQLoginVC.layout";
    std::string withoutPhoneField;
    {
        std::ifstream whole(layout);
        for (std::string line; std::getline(whole, line);) {
            withoutPhoneField += line.find("outlet=phoneNumTF ") == std::string::npos ? line + "\n" : "";
        }
    }
    ASSERT_NE(withoutPhoneField.find("outlet=checkNumTF"), std::string::npos);
    std::ofstream(folder / "show.zentivo") << "show\n";
    // The wait would keep a program that did not stop running for seconds.
    std::ofstream(folder / "login.zentivo") << "tab 3\nwait 5\nshow\n";
    const auto timedRun = [&](const char* script, Ran& ran) {
        // A phone that has seen the guide and the running activity: the
        // tabs show at once, with nothing over them.
        fs::remove_all(folder / "home");
        core::UserDefaults seen((folder / "home").string());
        seen.setBool(true, "firstLaunch");
        seen.setObject(core::Value(std::string("activity/spring.html")), "ZQActivityUrl");
        EXPECT_TRUE(seen.synchronize());
        const auto start = std::chrono::steady_clock::now();
        ran = runCommand("ZENTIVO_RESOURCES=" + quoted((folder / "resources").string()) + " ZENTIVO_BASE_URL=" +
                         quoted(service.baseURL()) + " ZENTIVO_HOME=" + quoted((folder / "home").string()) +
                         " timeout 60 " + quoted(ZENTIVO_PROGRAM) + " --strict --script " +
                         quoted((folder / script).string()) + " 2>&1");
        return std::chrono::steady_clock::now() - start;
    };
    Ran shown;
    const auto plain = timedRun("show.zentivo", shown);
    ASSERT_EQ(shown.status, 0) << shown.output;
    struct Case {
        const char* label;
        std::function<void()> make;
        const char* why;
    };
    const Case cases[] = {
        {"missing", [] {}, "the resource folder is incomplete"},
        {"empty", [&] { std::ofstream{layout}; }, "it holds no view"},
        {"hello world", [&] { std::ofstream(layout) << "hello world\n"; }, "it holds no view"},
        {"one outlet missing", [&] { std::ofstream(layout) << withoutPhoneField; },
         "it lacks the outlet \"phoneNumTF\" that its screen uses"},
        {"a folder", [&] { fs::create_directory(layout); }, "it cannot be read: it is not a regular file: a folder"},
        {"a named pipe", [&] { ASSERT_EQ(::mkfifo(layout.c_str(), 0600), 0); },
         "it cannot be read: it is not a regular file: a named pipe"},
        {"a link to /dev/zero", [&] { fs::create_symlink("/dev/zero", layout); },
         "it cannot be read: it is not a regular file: a device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        fs::remove_all(layout);
        c.make();
        Ran ran;
        const auto took = timedRun("login.zentivo", ran);
        EXPECT_EQ(ran.status, 1) << ran.output;
        const std::string said = "zentivo: the layout named \"ZQLoginVC\" cannot be loaded (" + layout.string() +
                                 "): " + c.why + "; the app stops\n";
        const auto at = ran.output.find(said);
        EXPECT_NE(at, std::string::npos) << ran.output;
        EXPECT_EQ(ran.output.find("cannot be loaded (", at + said.size()), std::string::npos) << ran.output;
        EXPECT_EQ(ran.output.find("> show"), std::string::npos) << ran.output;
        EXPECT_LT(took, plain + std::chrono::seconds(2))
            << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms";
    }
    fs::remove_all(folder);
}

// A file the app reads that is no regular file (a folder, a named pipe no
// one writes to, a link to the endless /dev/zero) or is larger than its
// bound neither holds the app nor ends it abnormally, each within 2 s of a
// plain start: a resource picture (the guide's first page) is refused
// unread, shows no picture and is named once in the log; the region
// database stops the app by name before any request; the stored
// zentivo.plist is set aside as it was and the app starts afresh (its
// guide shows). Runs alone (this folder's CMakeLists.txt), as it measures
// time.
TEST_F(StartRefusalTest, AFileTheAppReadsThatIsNoBoundedRegularFileNeitherHoldsNorStopsItAbnormally)
{
    namespace fs = std::filesystem;
    const apptest::ScratchFolder folder;
    const fs::path resources = copyResources(folder.path());
    const fs::path home = folder.path() / "home";
    std::ofstream(folder.path() / "show.zentivo") << "show\n";
    const auto timedRun = [&](const std::function<void()>& prepare, Ran& ran) {
        fs::remove_all(home);
        prepare();
        const auto start = std::chrono::steady_clock::now();
        ran = runCommand("ZENTIVO_RESOURCES=" + quoted(resources.string()) +
                         " ZENTIVO_BASE_URL=" + quoted(service.baseURL()) + " ZENTIVO_HOME=" + quoted(home.string()) +
                         " timeout 60 " + quoted(ZENTIVO_PROGRAM) + " --strict --script " +
                         quoted((folder.path() / "show.zentivo").string()) + " 2>&1");
        return std::chrono::steady_clock::now() - start;
    };
    const std::string guidePicture = "ImageView [image yindaoye1.jpg]";
    Ran shown;
    const auto plain = timedRun([] {}, shown);
    ASSERT_EQ(shown.status, 0) << shown.output;
    ASSERT_NE(shown.output.find(guidePicture), std::string::npos) << shown.output;

    const auto count = [](const std::string& text, const std::string& part) {
        std::size_t found = 0;
        for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) {
            ++found;
        }
        return found;
    };
    struct Target {
        const char* label;
        fs::path path;
        std::size_t bound;
        std::function<void(const Ran&, const std::string& why)> expect;
    };
    const fs::path picture = resources / "images" / "yindaoye1@2x.jpg";
    const fs::path database = resources / "pkodb.sqlite";
    const fs::path stored = home / "Library" / "Preferences" / "zentivo.plist";
    const Target targets[] = {
        {"a resource picture", picture, ui::RemoteImageLoader::kPictureLimit,
         [&](const Ran& ran, const std::string& why) {
             EXPECT_EQ(ran.status, 0) << ran.output;
             EXPECT_NE(ran.output.find("screen UserGuideViewController"), std::string::npos) << ran.output;
             EXPECT_EQ(ran.output.find(guidePicture), std::string::npos) << ran.output;
             EXPECT_EQ(count(ran.output, "picture images/yindaoye1@2x.jpg is refused: " + why + "\n"), 1u)
                 << ran.output;
         }},
        {"the region database", database, ZQDBManager::kFileLimit,
         [&](const Ran& ran, const std::string& why) {
             EXPECT_EQ(ran.status, 1) << ran.output;
             EXPECT_NE(ran.output.find("zentivo: the region database \"" + database.string() + "\" is refused: " + why +
                                       "; the app does not start without it\n"),
                       std::string::npos)
                 << ran.output;
             EXPECT_EQ(ran.output.find("Window "), std::string::npos) << ran.output;
         }},
        {"the stored zentivo.plist", stored, core::kPropertyListFileLimit,
         [&](const Ran& ran, const std::string& why) {
             EXPECT_EQ(ran.status, 0) << ran.output;
             EXPECT_NE(ran.output.find("user defaults: the stored file is refused (" + why +
                                       "); set aside as zentivo.plist.damaged, starting empty\n"),
                       std::string::npos)
                 << ran.output;
             EXPECT_NE(ran.output.find(guidePicture), std::string::npos) << ran.output;
         }},
    };
    for (const Target& target : targets) {
        const fs::path kept = folder.path() / "kept";
        if (fs::exists(target.path)) {
            fs::copy_file(target.path, kept);
        }
        for (const auto kind : apptest::kRefusedKinds) {
            SCOPED_TRACE(std::string(target.label) + " that is " + apptest::label(kind));
            const std::size_t requestsBefore = service.requestCount();
            Ran ran;
            const auto took = timedRun([&] { apptest::makeRefused(target.path, kind, target.bound); }, ran);
            target.expect(ran, apptest::refusal(kind, core::BoundedFile::sizeWords(target.bound)));
            EXPECT_LT(took, plain + std::chrono::seconds(2))
                << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms";
            if (target.path == database) {
                EXPECT_EQ(service.requestCount(), requestsBefore) << "no request before the app stops";
            }
            if (target.path == stored) {
                EXPECT_EQ(fs::symlink_status(target.path.string() + ".damaged").type(), apptest::typeOf(kind))
                    << "the file set aside is the one refused";
            }
        }
        fs::remove_all(target.path);
        if (fs::exists(kept)) {
            fs::rename(kept, target.path);
        }
    }
}

// A person waits for no picture: the first tab's carousel shows three
// pictures, each 4 MB of table definitions' markers inside table codes,
// which are read off the main thread, so the first command answers within a
// second of the time it takes with the demo's pictures. Each is timed as the
// least of a few runs, taken in turn, so that what else the machine does in
// one run is not counted. Runs alone (this folder's CMakeLists.txt), as it
// measures time.
TEST_F(SessionProgramTest, CarouselPicturesOfTableMarkersInsideTableCodesHoldNoCommand)
{
    const auto folder = std::filesystem::temp_directory_path() / ("zentivo-carousel-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "first.zentivo") << "wait 1\nshow\n";
    const auto timedRun = [&] {
        // A phone that has seen the guide: the first tab and its carousel show at once.
        std::filesystem::remove_all(folder / "home");
        core::UserDefaults seen((folder / "home").string());
        seen.setBool(true, "firstLaunch");
        EXPECT_TRUE(seen.synchronize());
        const auto start = std::chrono::steady_clock::now();
        const Ran ran = runCommand("ZENTIVO_BASE_URL=" + quoted(service.baseURL()) +
                                   " ZENTIVO_HOME=" + quoted((folder / "home").string()) + " timeout 60 " +
                                   quoted(ZENTIVO_PROGRAM) + " --strict --script " +
                                   quoted((folder / "first.zentivo").string()) + " 2>/dev/null");
        EXPECT_EQ(ran.status, 0) << ran.output;
        return std::chrono::steady_clock::now() - start;
    };
    const char* carousel[] = {"images/ads/spring.png", "images/ads/renewal.png", "images/ads/invite.png"};
    const auto pictureRequests = [&] {
        std::size_t asked = 0;
        for (const auto& request : service.requests()) {
            asked += std::find(std::begin(carousel), std::end(carousel), request.path) != std::end(carousel) ? 1 : 0;
        }
        return asked;
    };

    const core::Data marked = apptest::tableMarkersInTableCodes(std::size_t{4} << 20);
    const auto answerCarousel = [&](bool markedPictures) {
        for (const char* path : carousel) {
            service.clearAnswers(path);
            if (markedPictures) {
                service.answerRaw(path,
                                  fixture::Response{200, "image/jpeg", std::string(marked.begin(), marked.end()), 0});
            }
        }
    };
    constexpr int kRuns = 3;
    auto demo = std::chrono::steady_clock::duration::max();
    auto withMarkedPictures = demo;
    for (int run = 1; run <= kRuns; ++run) {
        answerCarousel(false);
        demo = std::min(demo, timedRun());
        ASSERT_EQ(pictureRequests(), 6u * static_cast<std::size_t>(run) - 3u) << "the carousel shows at the start";
        answerCarousel(true);
        withMarkedPictures = std::min(withMarkedPictures, timedRun());
    }
    std::filesystem::remove_all(folder);

    EXPECT_EQ(pictureRequests(), 6u * kRuns);
    const auto ms = [](std::chrono::steady_clock::duration took) {
        return std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(took).count()) + " ms";
    };
    RecordProperty("demo pictures", ms(demo));
    RecordProperty("marked pictures", ms(withMarkedPictures));
    EXPECT_LT(withMarkedPictures, demo + std::chrono::seconds(1)) << ms(withMarkedPictures) << " against " << ms(demo);
}

} // namespace
