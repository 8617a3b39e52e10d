// The mailing-address list as the member uses it: the rows with the
// default mark, paging, a swipe that deletes, the editor it opens, and the
// two modes of the order form: picking an address and making one the
// default.

#include "account/ZQMyLocationAddVC.h"
#include "account/ZQMyLocationCell.h"
#include "account/ZQMyLocationVC.h"
#include "order/ZQWriteOrdersVC.h"
#include "platform/ui/LoadMoreFooter.h"
#include "platform/ui/TableView.h"
#include "tests/support/AppSession.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Drives the address list screen through an app session that serves canned server answers, then
// checks the table rows, the requests the screen sent and the screens pushed or popped. Two
// helpers build the JSON of one address and of one page of them. The fixture logs in before each
// test, and open() applies an optional mode to a fresh list before showing it and waiting for its
// first load. The order-form tests reuse the same fixture to open the list from the form and check
// what the form holds once the list closes.
constexpr const char* kAddressListPath = "safe/address/list";
constexpr const char* kAddressAddPath = "safe/address/add";
constexpr const char* kDelete = "safe/address/delete";

// Builds one address object. isDefault goes into the Default field unchanged, so a test can pass
// values other than "0" and "1", such as "nil", and see which values the row marks.
std::string address(const std::string& id, const std::string& receiver, const std::string& isDefault)
{
    return R"({"AddrID":")" + id + R"(","MemberID":"1001","Mobile":"13800138000","Addr":"文三路90号","Receiver":")" +
           receiver + R"(","IsDel":"0","Default":")" + isDefault + R"(","Area":"浙江省杭州市西湖区"})";
}

// Wraps already-joined rows in a successful page envelope; callers join addresses with commas and
// pass an empty string for an empty list. Total is sent as a string. In the paging test, 2 rows of
// Total 3 leave the footer showing, and it hides once the third row arrives.
std::string page(const std::string& rows, int total)
{
    return R"({"flag":1,"msg":"","data":{"List":[)" + rows + R"(],"Total":")" + std::to_string(total) + R"("}})";
}

class AddressListTest : public testing::Test {
protected:
    // Every test starts with a logged-in member, so requests carry AppSession::kToken, which
    // several tests assert.
    void SetUp() override { app.startLoggedIn(); }

    // The list as the "我的" tab opens it, or in a mode of the order form.
    std::shared_ptr<ZQMyLocationVC> open(const std::function<void(ZQMyLocationVC&)>& mode = {})
    {
        auto screen = std::make_shared<ZQMyLocationVC>();
        // The mode callback runs before app.open, so flags such as pick mode are already set when
        // the screen first loads and takes its first tap.
        if (mode) {
            mode(*screen);
        }
        app.open(screen);
        // Waits for the first list answer, so callers see the rows as soon as open() returns.
        app.waitForAnswers();
        return screen;
    }

    ZQMyLocationCell& cell(int row)
    {
        // Takes the cell at this row of section 0 in the session's current table. A reference
        // dynamic_cast throws std::bad_cast on a wrong cell type instead of failing an
        // expectation.
        return dynamic_cast<ZQMyLocationCell&>(*app.table().cellForRowAtIndexPath({0, row}));
    }

    apptest::AppSession app;
};

TEST_F(AddressListTest, ShowsTheAddressesWithOnlyTheDefaultOneMarked)
{
    // The third row's Default is "nil". Together with the second row's "0", this shows that only
    // "1" puts up the mark.
    app.answer(kAddressListPath, page(address("501", "王小明", "1") + "," + address("502", "李华", "0") + "," +
                                          address("503", "赵六", "nil"),
                                      3));
    open();
    EXPECT_EQ(app.topScreen()->title(), "保单邮寄地址管理");
    ASSERT_EQ(app.table().numberOfRowsInSection(0), 3);
    EXPECT_EQ(cell(0).nameLabel()->text(), "王小明");
    EXPECT_EQ(cell(0).phoneLabel()->text(), "13800138000");
    EXPECT_EQ(cell(0).locationLabel()->text(), "浙江省杭州市西湖区文三路90号");
    EXPECT_FALSE(cell(0).morenLB()->isHidden());
    EXPECT_TRUE(cell(1).morenLB()->isHidden());
    EXPECT_TRUE(cell(2).morenLB()->isHidden());
    // defaultLB stays hidden even on the default row; the mark the member sees is morenLB.
    EXPECT_TRUE(cell(0).defaultLB()->isHidden());
    const auto asked = app.requestsTo(kAddressListPath);
    ASSERT_EQ(asked.size(), 1U);
    EXPECT_EQ(asked[0].field("Page"), "1");
    EXPECT_EQ(asked[0].field("Token"), apptest::AppSession::kToken);
}

TEST_F(AddressListTest, AnEmptyElementOrAnAddressWithoutItsIdDrawsNoRow)
{
    // The page mixes an empty object and an object without AddrID among two real addresses. The
    // table shows only the two that have an id, in their order.
    app.answer(kAddressListPath, page("{}," + address("501", "王小明", "1") + R"(,{"Receiver":"无名","Default":"0"},)" +
                                          address("502", "李华", "0"),
                                      2));
    open();
    ASSERT_EQ(app.table().numberOfRowsInSection(0), 2);
    EXPECT_EQ(cell(0).nameLabel()->text(), "王小明");
    EXPECT_EQ(cell(1).nameLabel()->text(), "李华");
}

TEST_F(AddressListTest, AMemberWithoutAddressesSeesAnEmptyListAndNoError)
{
    // A Total of 0 with no rows must leave the footer hidden and raise no toast.
    app.answer(kAddressListPath, page("", 0));
    auto screen = open();
    EXPECT_EQ(app.table().numberOfRowsInSection(0), 0);
    EXPECT_TRUE(screen->footer()->isHidden());
    EXPECT_TRUE(app.toastTexts().empty());
}

TEST_F(AddressListTest, PullingUpAppendsTheNextPageUntilEveryAddressIsThere)
{
    // answerInTurn serves these pages to the first and second list requests: 2 rows, then 1, each
    // claiming Total 3.
    app.answerInTurn(kAddressListPath, {page(address("501", "王小明", "1") + "," + address("502", "李华", "0"), 3),
                                        page(address("503", "赵六", "0"), 3)});
    auto screen = open();
    EXPECT_FALSE(screen->footer()->isHidden());
    app.pullUpToLoadMore(app.table());
    app.waitForAnswers();
    ASSERT_EQ(app.table().numberOfRowsInSection(0), 3);
    EXPECT_EQ(app.requestsTo(kAddressListPath).back().field("Page"), "2");
    EXPECT_TRUE(screen->footer()->isHidden());

    // A further pull once all 3 rows are present sends no third request, so the count stays at 2.
    app.pullUpToLoadMore(app.table());
    app.waitForAnswers();
    EXPECT_EQ(app.requestsTo(kAddressListPath).size(), 2U);

    // Pull-to-refresh asks for page 1 again and replaces the rows instead of appending them: one
    // row now, not four.
    app.answer(kAddressListPath, page(address("501", "王小明", "1"), 1));
    app.pullToRefresh(app.table());
    app.waitForAnswers();
    EXPECT_EQ(app.requestsTo(kAddressListPath).back().field("Page"), "1");
    EXPECT_EQ(app.table().numberOfRowsInSection(0), 1);
    app.advance(1000);
}

TEST_F(AddressListTest, ARefusedListShowsTheServersMessage)
{
    // flag 0 marks a refusal, and its msg is shown as the only toast.
    app.answer(kAddressListPath, R"({"flag":0,"msg":"地址读取失败","data":null})");
    open();
    EXPECT_EQ(app.toastTexts(), std::vector<std::string>{"地址读取失败"});
    app.advance(2500);
}

TEST_F(AddressListTest, ASwipeDeletesTheAddressAtOnce)
{
    // No answer is set here, so the rows come from whatever the session serves by default. The
    // assertion pins that at two rows before the swipe.
    open();
    ASSERT_EQ(app.table().numberOfRowsInSection(0), 2);
    ASSERT_TRUE(app.deleteRow({0, 0}));
    app.waitForAnswers();
    EXPECT_EQ(app.table().numberOfRowsInSection(0), 1);
    EXPECT_EQ(cell(0).nameLabel()->text(), "李华");
    const auto sent = app.requestsTo(kDelete);
    ASSERT_EQ(sent.size(), 1U);
    // The delete request names the swiped row by its AddrID, 501 for the first row.
    EXPECT_EQ(sent[0].field("AddrID"), "501");
}

TEST_F(AddressListTest, ARefusedDeleteSaysNothingAndTheAddressComesBackWithTheNextLoad)
{
    // The delete is refused, yet the row still leaves the table and no toast appears. Only a
    // refresh from page 1 brings it back, so the table follows the local removal, not the server's
    // answer.
    app.answer(kDelete, R"({"flag":0,"msg":"删除失败","data":null})");
    open();
    app.deleteRow({0, 1});
    app.waitForAnswers();
    EXPECT_EQ(app.table().numberOfRowsInSection(0), 1);
    EXPECT_TRUE(app.toastTexts().empty());
    app.pullToRefresh(app.table());
    app.waitForAnswers();
    EXPECT_EQ(app.table().numberOfRowsInSection(0), 2);
    app.advance(1000);
}

TEST_F(AddressListTest, AddAndATappedRowOpenTheEditor)
{
    open();
    // The bar's add item opens the editor in kAdd mode. Returning from it makes the list load
    // again, which is the second list request counted at the end.
    app.tapBarItem("添加");
    app.settle();
    EXPECT_EQ(app.topScreen()->title(), "添加保单邮寄地址");
    EXPECT_EQ(dynamic_cast<ZQMyLocationAddVC&>(*app.topScreen()).locationType(), ZQMyLocationAddVC::kAdd);
    app.tapBarLeft();
    app.settle();
    app.waitForAnswers();

    // Outside any order-form mode, tapping a row opens the same editor in kEdit mode, filled from
    // that row.
    app.tapRow({0, 1});
    app.settle();
    auto& editor = dynamic_cast<ZQMyLocationAddVC&>(*app.topScreen());
    EXPECT_EQ(editor.title(), "修改保单邮寄地址");
    EXPECT_EQ(editor.locationType(), ZQMyLocationAddVC::kEdit);
    EXPECT_EQ(editor.nameTextField()->text(), "李华");
    EXPECT_EQ(app.requestsTo(kAddressListPath).size(), 2U);
}

TEST_F(AddressListTest, PickModeHandsTheTappedAddressBackOnceAndCloses)
{
    int calls = 0;
    std::string picked;
    open([&](ZQMyLocationVC& list) {
        // setIsWriteOrderCell alone is pick mode: a tap calls the change block once with that
        // row's data and pops the list, and no default is sent.
        list.setIsWriteOrderCell(true);
        list.setChangLocationBlock([&](const ListDara& address) {
            ++calls;
            picked = address.AddrID().text() + " " + address.Receiver().text();
        });
    });
    // Depth is read after the list is pushed, so the pop can be checked as exactly one level.
    const auto depth = app.stack().size();
    app.tapRow({0, 1});
    app.settle();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(picked, "502 李华");
    EXPECT_EQ(app.stack().size(), depth - 1);
    EXPECT_TRUE(app.requestsTo(kAddressAddPath).empty());
}

TEST_F(AddressListTest, LeavingPickModeByTheBackButtonHandsNothingBack)
{
    int calls = 0;
    open([&](ZQMyLocationVC& list) {
        list.setIsWriteOrderCell(true);
        list.setChangLocationBlock([&](const ListDara&) { ++calls; });
    });
    // Going back without tapping a row must not call the change block.
    app.tapBack();
    app.settle();
    EXPECT_EQ(calls, 0);
}

TEST_F(AddressListTest, MakeDefaultModeSendsTheAddressAsTheDefaultAndThenTellsTheOrderForm)
{
    int reloads = 0;
    open([&](ZQMyLocationVC& list) {
        // With setIsWriteOrders as well, a tap posts the row to the add path as a default instead
        // of picking it.
        list.setIsWriteOrders(true);
        list.setIsWriteOrderCell(true);
        list.setAddLocationBlock([&] { ++reloads; });
    });
    const auto depth = app.stack().size();
    app.tapRow({0, 1});
    app.waitForAnswers();
    app.settle();
    const auto sent = app.requestsTo(kAddressAddPath);
    ASSERT_EQ(sent.size(), 1U);
    // This test sets no answer, so these values come from the session's default list answer for
    // its second row.
    EXPECT_EQ(sent[0].field("Mobile"), "13900139000");
    EXPECT_EQ(sent[0].field("Addr"), "解放路8号");
    EXPECT_EQ(sent[0].field("Receiver"), "李华");
    EXPECT_EQ(sent[0].field("Area"), "宁夏回族自治区银川市兴庆区");
    EXPECT_EQ(sent[0].field("Default"), "1");
    EXPECT_EQ(sent[0].field("Token"), apptest::AppSession::kToken);
    // No AddrID is sent, so the address is posted as field data with Default "1" rather than by
    // the id of the existing row.
    EXPECT_EQ(sent[0].field("AddrID"), std::nullopt);
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(app.stack().size(), depth - 1);
}

TEST_F(AddressListTest, ARefusedDefaultKeepsTheListAndTheNextTapActsInTheOtherMode)
{
    // A refused default leaves the list showing, calls neither block and raises no toast.
    app.answer(kAddressAddPath, R"({"flag":0,"msg":"设置失败","data":null})");
    int reloads = 0;
    int picks = 0;
    open([&](ZQMyLocationVC& list) {
        list.setIsWriteOrders(true);
        list.setIsWriteOrderCell(true);
        list.setAddLocationBlock([&] { ++reloads; });
        list.setChangLocationBlock([&](const ListDara&) { ++picks; });
    });
    const auto depth = app.stack().size();
    app.tapRow({0, 0});
    app.waitForAnswers();
    EXPECT_EQ(reloads, 0);
    EXPECT_EQ(app.stack().size(), depth);
    EXPECT_TRUE(app.toastTexts().empty());

    // A second tap on the same row picks it and sends nothing more. After the refusal the screen
    // acts in pick mode, so only one add request is counted.
    app.tapRow({0, 0});
    app.settle();
    EXPECT_EQ(picks, 1);
    EXPECT_EQ(app.requestsTo(kAddressAddPath).size(), 1U);
}

TEST_F(AddressListTest, ADefaultTakenAfterTheMemberLeftStillTellsTheOrderForm)
{
    // The add answer is delayed by the Response's last field, so the member goes back before it
    // arrives. The add block must still run once when the answer comes. Only setIsWriteOrders is
    // set here, and that alone makes the tap send the default.
    app.answerRaw(kAddressAddPath, fixture::Response{200, "application/json", R"({"flag":1,"msg":"","data":{}})", 300});
    int reloads = 0;
    open([&](ZQMyLocationVC& list) {
        list.setIsWriteOrders(true);
        list.setAddLocationBlock([&] { ++reloads; });
    });
    app.tapRow({0, 0});
    app.tapBack();
    app.settle();
    app.waitForAnswers();
    EXPECT_EQ(reloads, 1);
}

// The order form opens the list for its address.
class OrderFormAddressTest : public AddressListTest {
protected:
    // Pushes the order form without waiting; callers settle and wait after they open the list from
    // it.
    std::shared_ptr<ZQWriteOrdersVC> openForm()
    {
        auto form = std::make_shared<ZQWriteOrdersVC>();
        app.open(form);
        return form;
    }
};

TEST_F(OrderFormAddressTest, APickedAddressBecomesTheOrdersAddress)
{
    auto form = openForm();
    // pickAddress opens the list in pick mode. The tapped row's id and data end up in the form's
    // AddrID and blockOrderData, and the list pops back to the form.
    form->pickAddress();
    app.settle();
    app.waitForAnswers();
    app.tapRow({0, 1});
    app.settle();
    EXPECT_EQ(app.topScreen(), form.get());
    EXPECT_EQ(form->AddrID.text(), "502");
    EXPECT_EQ(form->blockOrderData->Receiver().text(), "李华");
    EXPECT_EQ(form->blockOrderData->Default().text(), "0");
}

TEST_F(OrderFormAddressTest, MakingAnAddressTheDefaultReadsTheDefaultAgain)
{
    auto form = openForm();
    // addOrderAction opens the list in make-default mode. After the default is sent, the form asks
    // for its default address again and takes id 501 from that answer.
    form->addOrderAction();
    app.settle();
    app.waitForAnswers();
    app.tapRow({0, 0});
    app.waitForAnswers();
    app.settle();
    EXPECT_EQ(app.topScreen(), form.get());
    EXPECT_EQ(app.requestsTo(kAddressAddPath).size(), 1U);
    // Once when the form loaded, once after the list took the default.
    ASSERT_EQ(app.requestsTo("safe/address/get-default-address").size(), 2U);
    EXPECT_EQ(form->AddrID.text(), "501");
}

} // namespace
