/*
 * Runs the invite-friends screen over two ZQPaging lists, ranklist_ and records_; cellType_ picks
 * which one paging(), loadPage and cellForRowAtIndexPath use, so selectTab changes it before the
 * tab is shown. Ranking pages come from ZQShareRankListHttp and pageRows digs their rows out of
 * rows.scoreRank; record pages come from ZQShareListHttp and the base reads them. At load the
 * first ranking page and the invite-share content are requested. The inviter's code goes out
 * through ZQShareAddHttp, and its acceptance hides the entry and posts "LocalUserInfoRefreshed".
 */
#include "mall/ZQShareFriendVC.h"

#include "api/endpoints/ZQShareAddHttp.h"
#include "api/endpoints/ZQShareListHttp.h"
#include "api/endpoints/ZQShareRankListHttp.h"
#include "mall/ZQShareFriendCell.h"
#include "mall/ZQShareItems.h"
#include "mall/ZQShareRangCell.h"
#include "mall/ZQWebViewCtrl.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Settings.h"
#include "platform/ui/Pasteboard.h"
#include "shell/ZQPalette.h"
#include "shell/ZQUtils.h"

namespace {

using ZQPalette::kListBackground;
using ZQPalette::kOrange;
// selectTab keeps statusType_ in step with cellType_: "0" for the ranking, "1" for the records.
constexpr const char* kRankingStatus = "0";
constexpr const char* kRecordsStatus = "1";

// A 1-point orange border with the given radius, used on the confirm button, the entry's image and
// both tabs.
void frameInOrange(ui::View& view, double cornerRadius)
{
    auto& layer = view.layer();
    layer.setCornerRadius(cornerRadius);
    layer.setBorderWidth(1);
    layer.setBorderColor(kOrange);
}

// The tabs are always set in pairs, so one shows white on orange and the other black on white.
void showTab(ui::Button& tab, bool selected)
{
    tab.setSelected(selected);
    tab.setTitleColor(selected ? ui::Color::white() : ui::Color::black(), ui::ControlState::Normal);
    tab.setBackgroundColor(selected ? kOrange : ui::Color::white());
}

} // namespace

// statusType_ starts at "0" to match cellType_ starting true.
ZQShareFriendVC::ZQShareFriendVC() : ZQBaseTableViewController("ZQShareFriendVC"), statusType_(kRankingStatus)
{
    outlet("yaoqingBtn", yaoqingBtn_);
    outlet("textField", textField_);
    outlet("textImageView", textImageView_);
    outlet("textLabel", textLabel_);
    outlet("confirmBtn", confirmBtn_);
    outlet("textdetailLB", textdetailLB_);
    outlet("ranklistBtn", ranklistBtn_);
    outlet("recordBtn", recordBtn_);
    outlet("fenxiangBtn", fenxiangBtn_);
    outlet("drawingImageView", drawingImageView_);
    outlet("yaoqingImageView", yaoqingImageView_);
    outlet("myTableView", myTableView_);
    action("setZiXunAction", [this](ui::Control&) { setZiXunAction(); });
    action("setFuZiAction", [this](ui::Control&) { setFuZiAction(); });
    action("setQueDinAction", [this](ui::Control&) { setQueDinAction(); });
    action("setRanklistAction", [this](ui::Control& sender) { setRanklistAction(sender); });
    action("setShowShareAction", [this](ui::Control&) { setShowShareAction(); });
}

void ZQShareFriendVC::viewDidLoad()
{
    ZQBaseTableViewController::viewDidLoad();
    setTitle("我的好友");
    setTableView(myTableView_.lock());
    showTab(*ranklistBtn(), true);
    showTab(*recordBtn(), false);
    // The code is read only here, so setInvitationCode must come before the view loads.
    yaoqingBtn()->setTitle(invitationCode_, ui::ControlState::Normal);
    edgesForExtendedLayout = ui::EdgeNone;
    setFooter(std::make_shared<ui::LoadMoreFooter>());
    setHeader(std::make_shared<ui::RefreshHeader>());
    setPageKeys("rows", "total");
    setUI();
    sharePanel_.addShareView();
    sharePanel_.setKeepsUpAfterTextMessage(true);
    // Empty items until the invite-share answer arrives; a share before then carries empty title,
    // content and link.
    sharePanel_.setItems(ZQShareItems::invitation({}, {}, {}));
    // cellType_ starts true, so paging() gives ranklist_ and the ranking's first page is asked
    // for.
    loadPage(paging().firstPage());
    requestShareInvite();
    // The earnings label must exist before hideEntry runs, because hideEntry moves it.
    addEarningsLabel();
    textdetailLB()->setHidden(true);
    // Only a status that reads as 1 hides the entry; any other keeps it.
    if (core::Value(invitationStaus_).intValue() == 1) {
        hideEntry();
    }
}

void ZQShareFriendVC::setUI()
{
    auto& table = *myTableView();
    table.setRowHeight(kRowHeight);
    table.setBackgroundColor(kListBackground);
    table.setTableFooterView(std::make_shared<ui::View>());
    // Both cell types are registered because the one table switches between the two lists.
    table.registerCell(ZQShareFriendCell::kIdentifier, [] { return std::make_shared<ZQShareFriendCell>(); });
    table.registerCell(ZQShareRangCell::kIdentifier, [] { return std::make_shared<ZQShareRangCell>(); });
    // The controller handles the field's editing, so the hint label can follow it.
    textField()->setDelegate(as<ui::TextFieldDelegate>());
    frameInOrange(*confirmBtn(), 6);
    frameInOrange(*textImageView(), 6);
    frameInOrange(*recordBtn(), 4);
    frameInOrange(*ranklistBtn(), 4);
}

void ZQShareFriendVC::addEarningsLabel()
{
    auto label = std::make_shared<ui::Label>(ui::Rect(50, 9, 275, 21));
    label->setTextColor(ui::Color::rgb(51, 51, 51));
    label->setFont(ui::Font::system(14));
    label->setText("邀请好友成功,他出单,你也获得额外收益");
    // On a 320-wide screen, x 50 plus width 275 gives 325 and runs off the edge; x 20 gives 295,
    // which fits.
    if (ZQUtils::GetScreeWidth() == 320) {
        label->setFrame({20, 9, 275, 21});
    }
    view()->addSubview(label);
    // Kept as a weak reference; the view's subviews own the label.
    earningsLabel_ = label;
}

void ZQShareFriendVC::viewWillAppear(bool animated)
{
    ZQBaseTableViewController::viewWillAppear(animated);
    sharePanel_.moveBelowView();
}

// Picks the list that loadPage, showRows and the row count work on.
ZQPaging& ZQShareFriendVC::paging() { return cellType_ ? ranklist_ : records_; }

void ZQShareFriendVC::loadPage(int page)
{
    // Both requests carry the same page and token and differ only in endpoint.
    if (cellType_) {
        auto http = ZQShareRankListHttp::create();
        http->parameter()->setPage(core::Value(std::to_string(page)));
        http->parameter()->setToken(token());
        requestPage(http, page);
        return;
    }
    auto http = ZQShareListHttp::create();
    http->parameter()->setPage(core::Value(std::to_string(page)));
    http->parameter()->setToken(token());
    requestPage(http, page);
}

core::ListPtr ZQShareFriendVC::pageRows(const ZQPaging& asked, const ZQResultModel& answer)
{
    // The lists are told apart by address, so only an answer for ranklist_ is unwrapped here.
    if (&asked != &ranklist_) {
        return ZQBaseTableViewController::pageRows(asked, answer);
    }
    // The ranking's rows stand one level deeper: rows.scoreRank.
    const auto* ranking = dynamic_cast<const ZQShareRankListData*>(&answer);
    // A missing or different answer, or one without rows, gives no rows.
    if (!ranking || !ranking->rows()) {
        return nullptr;
    }
    return ranking->rows()->scoreRank().list();
}

void ZQShareFriendVC::showRows()
{
    ZQBaseTableViewController::showRows();
    // The table hides while the shown list holds no rows, for example a member without records.
    myTableView()->setHidden(dataSource()->empty());
}

void ZQShareFriendVC::requestShareInvite()
{
    auto http = ZQShareInviteHttp::create();
    http->parameter()->setToken(token());
    // Only a valid answer replaces the share content; after a failure the panel keeps the items it
    // had.
    send(http, {.valid = [this](ZQShareInviteHttp& answered) {
             shareContent_ = answered.resultModel();
             sharePanel_.setItems(ZQShareItems::invitation(
                 shareContent_->title().text(), shareContent_->content().text(), shareContent_->link().text()));
         }});
}

void ZQShareFriendVC::setRanklistAction(ui::Control& sender)
{
    // Any tag other than kRanklistTag selects the records.
    const bool ranking = sender.tag() == kRanklistTag;
    // A tap on the tab already shown does nothing, so its list is not reloaded.
    if (ranking == cellType_) {
        return;
    }
    selectTab(ranking);
}

void ZQShareFriendVC::selectTab(bool ranking)
{
    showTab(*ranklistBtn(), ranking);
    showTab(*recordBtn(), !ranking);
    cellType_ = ranking;
    statusType_ = ranking ? kRankingStatus : kRecordsStatus;
    // A list loaded before shows its rows at once; one never loaded asks
    // for its first page.
    showCurrentTab();
}

// The table has a single section; the section argument is not read.
int ZQShareFriendVC::numberOfRowsInSection(ui::TableView&, int) { return static_cast<int>(dataSource()->size()); }

ui::TableViewCellPtr ZQShareFriendVC::cellForRowAtIndexPath(ui::TableView& table, ui::IndexPath path)
{
    // The data source must hold the rows of the list cellType_ names: ScoreRankData for the
    // ranking, RowsData for the records.
    if (cellType_) {
        auto cell = std::static_pointer_cast<ZQShareFriendCell>(
            table.dequeueReusableCellWithIdentifier(ZQShareFriendCell::kIdentifier));
        // path.row is the index, so row 0 shows rank 1.
        cell->showRank(*rowAt<ScoreRankData>(path), path.row);
        return cell;
    }
    auto cell = std::static_pointer_cast<ZQShareRangCell>(
        table.dequeueReusableCellWithIdentifier(ZQShareRangCell::kIdentifier));
    cell->showRecord(*rowAt<RowsData>(path));
    return cell;
}

std::optional<double> ZQShareFriendVC::heightForRowAtIndexPath(ui::TableView&, ui::IndexPath) { return kRowHeight; }

void ZQShareFriendVC::didSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath path)
{
    // A tap only clears the highlight; rows lead nowhere.
    table.deselectRowAtIndexPath(path, true);
}

// The member's code and the inviter's code.

void ZQShareFriendVC::setFuZiAction()
{
    // The button's title is the code viewDidLoad put there; with no code there is nothing to copy.
    const std::string code = yaoqingBtn()->currentTitle();
    if (code.empty()) {
        return;
    }
    ui::Pasteboard::general().setString(code);
    showText("复制成功");
}

// The hint hides while typing and comes back on return only if the field is still empty.
void ZQShareFriendVC::textFieldDidBeginEditing(ui::TextField&) { textLabel()->setHidden(true); }

bool ZQShareFriendVC::textFieldShouldReturn(ui::TextField& field)
{
    textLabel()->setHidden(!field.text().empty());
    field.resignFirstResponder();
    return true;
}

void ZQShareFriendVC::setQueDinAction() { requestAdd(); }

void ZQShareFriendVC::requestAdd()
{
    endRefreshing();
    auto http = ZQShareAddHttp::create();
    http->parameter()->setToken(token());
    // The code is sent exactly as typed.
    http->parameter()->setcode(core::Value(textField()->text()));
    // Only a valid answer hides the entry; after a failure it stays for another try.
    send(http, {.valid = [this](ZQShareAddHttp&) { inviterAccepted(); }});
}

void ZQShareFriendVC::inviterAccepted()
{
    showText("邀请成功");
    hideEntry();
    core::NotificationCenter::defaultCenter().post("LocalUserInfoRefreshed");
}

void ZQShareFriendVC::hideEntry()
{
    textField()->setHidden(true);
    textImageView()->setHidden(true);
    textLabel()->setHidden(true);
    confirmBtn()->setHidden(true);
    if (auto* earnings = earningsLabel()) {
        ui::Rect frame = earnings->frame();
        // Only y changes: the earnings line moves from 9 to 44, into the space the hidden entry
        // leaves.
        earnings->setFrame({frame.x(), 44, frame.width(), frame.height()});
    }
}

// The rules and the share.

void ZQShareFriendVC::setZiXunAction()
{
    // Only the screen in front pushes the rules, so a tap while another screen is on top does
    // nothing.
    if (!isInFront()) {
        return;
    }
    auto rules = std::make_shared<ZQWebViewCtrl>();
    // The rules page is the web host followed by "#/inviterule".
    rules->setUrl(core::Settings::current().webHost + "#/inviterule");
    rules->setHeadline("邀请好友规则");
    rules->hidesBottomBarWhenPushed = true;
    pushNewViewController(std::move(rules));
}

void ZQShareFriendVC::setShowShareAction() { sharePanel_.showShareView(); }

void ZQShareFriendVC::clearKeyboard()
{
    // The base's clearKeyboard runs first, then the share panel closes.
    ZQBaseTableViewController::clearKeyboard();
    sharePanel_.hideShareView();
}
