// The order form as a member fills it in: the default address or one
// picked from the list, the owner's phone and identity card, the insured
// person and the applicant (the owner unless a toggle is turned off), the
// checks of "提交", and the order it creates.

#include "account/ZQMyLocationCell.h"
#include "account/ZQMyLocationVC.h"
#include "order/ZQOrderSelectedCell.h"
#include "order/ZQWaiteUnderWringVC.h"
#include "order/ZQWriteOrdersVC.h"
#include "platform/core/Json.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"
#include "tests/support/AppSession.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The session answers this path with a default address unless a test queues another answer. The
// expected AddrID of that address is 501.
constexpr const char* kDefaultAddress = "safe/address/get-default-address";
constexpr const char* kCreate = "safe/order/creatOrder";
// A successful answer whose fields are all empty: the form treats it as having no default address.
constexpr const char* kNoDefaultAddress =
    R"({"flag":1,"msg":"","data":{"AddrID":"","Mobile":"","Area":"","Addr":"","Receiver":""}})";

class OrderFormTest : public testing::Test {
protected:
    void SetUp() override { app.startLoggedIn(); }

    // The form as the car-model list opens it for a registered car.
    std::shared_ptr<ZQWriteOrdersVC> open(const std::vector<std::string>& ownItems = {"12", "15"})
    {
        auto form = std::make_shared<ZQWriteOrdersVC>();
        form->SafeCarID = core::Value("8801");
        form->name = core::Value("张三");
        form->City = core::Value("330100");
        form->Price = core::Value("150000");
        form->InsuranceCompanyID = core::Value("3");
        // A single coverage. Submit is expected to send it back as a JSON list with InsuranceID 1
        // and NoEven 1.
        form->insuranceAry = core::makeList(
            {core::Value(core::makeDictionary({{"Category", core::Value("1")},
                                               {"InsuranceID", core::Value("1")},
                                               {"Range", core::Value("")},
                                               {"NoEven", core::Value("1")}}))});
        form->InsuranceIDArray = core::makeList();
        for (const auto& id : ownItems) {
            form->InsuranceIDArray->append(core::Value(id));
        }
        app.open(form);
        app.waitForAnswers();
        return form;
    }

    // Finds the field by its placeholder and types into it, then presses return, as a member
    // would, before the next field or submit.
    void type(const std::string& placeholder, const std::string& text)
    {
        app.typeInto(app.find(placeholder), text);
        app.pressReturn();
    }

    // With both toggles left on, these two values also stand for the insured person and the
    // applicant.
    void fillOwner()
    {
        type("请输入手机号", "13912345678");
        type("请输入身份证号", "330106199001011234");
    }

    // A failed ASSERT here ends only this helper. The calling test goes on unless it checks for
    // the failure.
    void submit() { ASSERT_TRUE(app.tapBarItem("提交")); }

    // "提交" and whatever its answer opens, come to rest.
    void submitAndSettle()
    {
        submit();
        app.waitForAnswers();
        app.settle();
    }

    // The address row is section 0, row 0. The reference dynamic_cast throws std::bad_cast if that
    // cell is of another class.
    ZQMyLocationCell& addressCell()
    {
        return dynamic_cast<ZQMyLocationCell&>(*app.table().cellForRowAtIndexPath({0, 0}));
    }

    apptest::AppSession app;
};

TEST_F(OrderFormTest, ShowsTheDefaultAddressAndTheOwnerAsInsuredAndApplicant)
{
    auto form = open();
    EXPECT_EQ(form->title(), "填写订单");
    // Section 0 holds the address, section 1 holds four rows, and sections 2 and 3 hold one toggle
    // row each, for the insured person and the applicant.
    ASSERT_EQ(app.table().numberOfRowsInSection(0), 1);
    EXPECT_EQ(addressCell().nameLabel()->text(), "王小明");
    EXPECT_EQ(addressCell().locationLabel()->text(), "浙江省杭州市西湖区文三路90号");
    EXPECT_EQ(app.table().numberOfRowsInSection(1), 4);
    EXPECT_EQ(app.table().numberOfRowsInSection(2), 1);
    EXPECT_EQ(app.table().numberOfRowsInSection(3), 1);
    EXPECT_TRUE(app.isShowing("是否过户车"));
    EXPECT_TRUE(app.isShowing("张三"));
    EXPECT_EQ(app.requestsTo(kDefaultAddress).at(0).field("Token"), apptest::AppSession::kToken);
}

TEST_F(OrderFormTest, SubmitSendsTheOwnerThreeTimesTheCoveragesAsJsonAndTheOwnItemsJoined)
{
    open();
    fillOwner();
    submitAndSettle();
    // Exactly one order is created. AddrID 501 is the default address and IsTransfer "0" is the
    // transfer toggle left off.
    const auto sent = app.requestsTo(kCreate);
    ASSERT_EQ(sent.size(), 1U);
    const auto& order = sent[0];
    EXPECT_EQ(order.field("Token"), apptest::AppSession::kToken);
    EXPECT_EQ(order.field("City"), "330100");
    EXPECT_EQ(order.field("Price"), "150000");
    EXPECT_EQ(order.field("InsuranceCompanyID"), "3");
    EXPECT_EQ(order.field("AddrID"), "501");
    EXPECT_EQ(order.field("SafeCarID"), "8801");
    EXPECT_EQ(order.field("IsTransfer"), "0");
    EXPECT_EQ(order.field("OakInsurance"), "12,15");
    // With both toggles on, the owner's name, phone and card go out three times, under each
    // prefix.
    for (const char* person : {"CarOwner", "Insurancer", "Applicant"}) {
        EXPECT_EQ(order.field(std::string(person) + "Name"), "张三") << person;
        EXPECT_EQ(order.field(std::string(person) + "Mobile"), "13912345678") << person;
        EXPECT_EQ(order.field(std::string(person) + "IdCard"), "330106199001011234") << person;
    }
    // value_or("") makes a missing field fail the ASSERT below instead of dereferencing an empty
    // optional.
    const auto coverages = core::parseJson(order.field("Insurances").value_or(""));
    ASSERT_TRUE(coverages && coverages->isList());
    ASSERT_EQ(coverages->list()->size(), 1U);
    EXPECT_EQ(coverages->list()->at(0).dictionary()->get("InsuranceID").text(), "1");
    EXPECT_EQ(coverages->list()->at(0).dictionary()->get("NoEven").text(), "1");
    // A created order opens the waiting page with the answer's order id and activity. These come
    // from the create answer the session gives by default.
    EXPECT_EQ(app.topScreen()->className(), "ZQWaiteUnderWringVC");
    auto* page = dynamic_cast<ZQWaiteUnderWringVC*>(app.topScreen());
    EXPECT_TRUE(page->isWriteOrderVC);
    EXPECT_EQ(page->SafeOrderID.text(), "201612140001");
    EXPECT_EQ(page->showActivity.text(), "1");
    EXPECT_EQ(page->ActivityText.text(), "投保即送加油卡一张");
}

TEST_F(OrderFormTest, NoOwnItemsAreSentAsTheEmptyTextAndATransferredCarAsOne)
{
    // No own items. The only Switch found by class is the transfer toggle, and turning it on sends
    // IsTransfer "1".
    open({});
    auto& toggle = dynamic_cast<ui::Switch&>(app.findByClass("Switch"));
    app.tap(toggle);
    fillOwner();
    submitAndSettle();
    const auto sent = app.requestsTo(kCreate);
    ASSERT_EQ(sent.size(), 1U);
    // The field is still sent, as empty text rather than left out.
    EXPECT_EQ(sent[0].field("OakInsurance"), std::optional<std::string>(""));
    EXPECT_EQ(sent[0].field("IsTransfer"), "1");
}

// Each check in its order; the form is filled up to the field it misses.
TEST_F(OrderFormTest, SubmitStopsAtTheFirstMissingFieldAndSendsNothing)
{
    struct Case {
        std::vector<std::pair<std::string, std::string>> typed;
        bool insuredOwn;
        bool applicantOwn;
        std::string toast;
    };
    // The cases follow the order of the checks: owner phone, owner card, then the insured person's
    // three fields, then the applicant's three. A false flag turns off "same as owner" for that
    // person, which brings their fields into view.
    const std::vector<Case> cases = {
        {{}, true, true, "请输入手机号"},
        {{{"请输入手机号", "13912345678"}}, true, true, "请输入身份证"},
        {{{"请输入手机号", "13912345678"}, {"请输入身份证号", "330106"}}, false, true, "请输入被保人姓名"},
        {{{"请输入手机号", "1"}, {"请输入身份证号", "2"}, {"请输入被保人姓名", "李四"}}, false, true,
         "请输入被保人手机号"},
        {{{"请输入手机号", "1"}, {"请输入身份证号", "2"}, {"请输入被保人姓名", "李四"}, {"请输入被保人手机号", "3"}},
         false, true, "请输入被保人身份证"},
        {{{"请输入手机号", "1"}, {"请输入身份证号", "2"}}, true, false, "请输入申请人姓名"},
        {{{"请输入手机号", "1"}, {"请输入身份证号", "2"}, {"请输入申请人姓名", "王五"}}, true, false,
         "请输入申请人手机号"},
        {{{"请输入手机号", "1"}, {"请输入身份证号", "2"}, {"请输入申请人姓名", "王五"}, {"请输入申请人手机号", "4"}},
         true, false, "请输入申请人身份证"},
    };
    for (const auto& c : cases) {
        auto form = open();
        if (!c.insuredOwn) {
            // Row {2, 0} is the insured toggle and row {3, 0} the applicant toggle.
            app.tapRow({2, 0});
        }
        if (!c.applicantOwn) {
            app.tapRow({3, 0});
        }
        for (const auto& [placeholder, text] : c.typed) {
            // Scrolling to the last section first brings the person fields on screen before typing
            // into them.
            app.scrollToRow(app.table(), {3, 0});
            type(placeholder, text);
        }
        submit();
        // Only the message of the first missing field is shown, exactly once.
        EXPECT_EQ(app.toastTexts(), std::vector<std::string>{c.toast}) << c.toast;
        app.advance(2500);
        app.tapBack();
        app.settle();
    }
    // None of the eight failed submits may reach the create path.
    EXPECT_TRUE(app.requestsTo(kCreate).empty());
}

TEST_F(OrderFormTest, WithoutADefaultAddressTheNoticeShowsAndSubmitAsksForOne)
{
    app.answer(kDefaultAddress, kNoDefaultAddress);
    auto form = open();
    // Without an address, section 0 has no row and the notice takes its place. Submit then asks
    // for an address even with the owner filled.
    EXPECT_EQ(app.table().numberOfRowsInSection(0), 0);
    EXPECT_TRUE(app.isShowing("添加默认地址"));
    fillOwner();
    submit();
    EXPECT_EQ(app.toastTexts(), std::vector<std::string>{"请添加地址"});
    app.advance(2500);

    // Making an address the default brings the address row back.
    app.tap("添加默认地址");
    app.settle();
    app.waitForAnswers();
    ASSERT_EQ(app.topScreen()->className(), "ZQMyLocationVC");
    // Queued before the pick, so the default address the form fetches on return is the new one.
    app.answer(kDefaultAddress,
               R"({"flag":1,"msg":"","data":{"AddrID":"502","Mobile":"13900139000","Area":"宁夏回族自治区银川市兴庆区","Addr":"解放路8号","Receiver":"李华"}})");
    // Picking row 1 of the address list brings the form back on top. It then shows the new
    // address, and its AddrID becomes 502.
    app.tapRow({0, 1});
    app.waitForAnswers();
    app.settle();
    app.waitForAnswers();
    ASSERT_EQ(app.topScreen(), form.get());
    EXPECT_FALSE(app.isShowing("添加默认地址"));
    EXPECT_EQ(addressCell().nameLabel()->text(), "李华");
    EXPECT_EQ(form->AddrID.text(), "502");
}

TEST_F(OrderFormTest, APickedAddressIsShownWithoutTheDefaultMarkAndSent)
{
    auto form = open();
    // Tapping the address row opens the address list. Row 1 there is an address other than the
    // default, with AddrID 502.
    app.tapRow({0, 0});
    app.settle();
    app.waitForAnswers();
    ASSERT_EQ(app.topScreen()->className(), "ZQMyLocationVC");
    app.tapRow({0, 1});
    app.settle();
    ASSERT_EQ(app.topScreen(), form.get());
    EXPECT_EQ(addressCell().nameLabel()->text(), "李华");
    // A picked address shows without the default mark and replaces the default in the order sent.
    EXPECT_TRUE(addressCell().morenLB()->isHidden());
    fillOwner();
    submit();
    app.waitForAnswers();
    app.settle();
    EXPECT_EQ(app.requestsTo(kCreate).at(0).field("AddrID"), "502");
}

TEST_F(OrderFormTest, ADoubleTapCreatesOneOrder)
{
    open();
    fillOwner();
    // The answer is delayed by 300 ms, so the second submit lands while the first is still
    // pending.
    app.answerRaw(kCreate, fixture::Response{.body = R"({"flag":1,"msg":"","data":{"SafeOrderID":"9","ShowActivity":"0"}})",
                                             .delayMs = 300});
    submit();
    submit();
    app.waitForAnswers();
    app.settle();
    EXPECT_EQ(app.requestsTo(kCreate).size(), 1U);
    EXPECT_EQ(app.topScreen()->className(), "ZQWaiteUnderWringVC");
}

TEST_F(OrderFormTest, AnAnswerWithoutAnOrderIdShowsTheErrorAndOpensNothing)
{
    auto form = open();
    fillOwner();
    // A successful answer with an empty order id counts as an error.
    app.answer(kCreate, R"({"flag":1,"msg":"","data":{"SafeOrderID":"","ShowActivity":"0"}})");
    submit();
    app.waitForAnswers();
    ASSERT_EQ(app.toastTexts().size(), 1U);
    // rfind(prefix, 0) == 0 tests that the toast starts with the prefix; it ends with text that is
    // not checked.
    EXPECT_EQ(app.toastTexts()[0].rfind("系统出现错误,请联系管理员:", 0), 0U);
    EXPECT_EQ(app.topScreen(), form.get());
    // The toast is still shown after 2500 ms and gone after 3500 ms.
    app.advance(2500);
    EXPECT_EQ(app.toastTexts().size(), 1U);
    app.advance(1000);
    EXPECT_TRUE(app.toastTexts().empty());
}

TEST_F(OrderFormTest, ARefusedOrderShowsTheServersMessageAndCanBeSentAgain)
{
    auto form = open();
    fillOwner();
    app.answer(kCreate, R"({"flag":0,"msg":"车辆信息有误","data":null})");
    submit();
    app.waitForAnswers();
    EXPECT_EQ(app.toastTexts(), std::vector<std::string>{"车辆信息有误"});
    EXPECT_EQ(app.topScreen(), form.get());
    app.advance(2500);
    // A refusal does not block the form: the second submit sends a second order.
    submit();
    app.waitForAnswers();
    EXPECT_EQ(app.requestsTo(kCreate).size(), 2U);
    app.advance(2500);
}

} // namespace
