/*
 * Builds the account tab's root screen. A summary answer from myScoreHttp_ feeds both the header
 * labels, level bar and avatar and the seven menu rows. myScoreHttp_ is created in viewDidLoad,
 * and summary() dereferences its result, so the summary-reading methods assume the view has
 * loaded. request sends the summary request. On a valid answer, showSummary fills the header and
 * reloads the table, whose cells then read the same summary for the points detail and row 0's
 * badges. Selection and header actions push the next screen with the tab bar hidden, and most of
 * them present the login first when nobody is logged in.
 */
#include "account/ZQSetingVC.h"

#include "account/ZQAgentAtestVC.h"
#include "account/ZQMsgCenterVC.h"
#include "account/ZQMyLocationVC.h"
#include "account/ZQMyPointsVC.h"
#include "account/ZQSettingVC.h"
#include "account/ZQUserInfoEditVC.h"
#include "api/ZQUserInfoAD.h"
#include "mall/ZQPresentVC.h"
#include "mall/ZQShareFriendVC.h"
#include "mall/ZQWebViewCtrl.h"
#include "order/ZQOrderListVC.h"
#include "platform/core/Settings.h"
#include "platform/core/Text.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RemoteImageLoader.h"
#include "quote/ZQInsuranceTypeCell.h"
#include "shell/ZQLoginVC.h"
#include "shell/ZQNavigationController.h"
#include "shell/ZQPalette.h"
#include "shell/ZQUtils.h"

#include <algorithm>
#include <array>

namespace {

using ZQPalette::kBackground;
using ZQPalette::kDark;
using ZQPalette::kOrange;
// The detail's colour as the menu cell's layout gives it.
const ui::Color kCellDetail = ui::Color::rgb(103, 103, 103);

// Indexed by the k*Row constants and sized by kRowCount, so a row added or moved must change both
// the constants and this list.
constexpr std::array<const char*, ZQSetingVC::kRowCount> kRowTitles = {
    "我的订单", "我的积分", "我的好友", "我的礼品", "保单邮件地址", "帮助", "设置"};

// The level bar: its place in the header; its width follows the level.
const ui::Rect kLevelBarFrame{150, 70, 100, 8};
// A full level leaves room for the third mark at the track's end.
constexpr double kBarInset = 3;
constexpr double kFullBarInset = 25;

} // namespace

// Binds the layout's named views to weak pointers and its named actions to members; the layout
// owns the views.
ZQSetingVC::ZQSetingVC() : ZQBaseTableViewController("ZQSetingVC")
{
    outlet("headerView", headerView_);
    outlet("avatarBtn", avatarBtn_);
    outlet("renzhenBtn", renzhenBtn_);
    outlet("userNameLabel", userNameLabel_);
    outlet("userCasteLabel", userCasteLabel_);
    outlet("monthEamLabel", monthEamLabel_);
    outlet("monthSetLabel", monthSetLabel_);
    outlet("monthFriendLabel", monthFriendLabel_);
    outlet("vipLabel", vipLabel_);
    outlet("vipImageView", vipImageView_);
    outlet("vipOneImage", vipOneImage_);
    outlet("vipTwoImage", vipTwoImage_);
    outlet("vipThreeImage", vipThreeImage_);
    action("setMessageAction", [this](ui::Control&) { setMessageAction(); });
    action("AttestAction", [this](ui::Control&) { AttestAction(); });
    // The tab lives as long as the app; the destructor removes the observer,
    // so `this` never dangles.
    refreshObserver_ = core::NotificationCenter::defaultCenter().addObserver(
        "LocalUserInfoRefreshed", core::Owner::none(), [this](const core::Notification&) { userInfoChangeNoti(); });
}

ZQSetingVC::~ZQSetingVC() { core::NotificationCenter::defaultCenter().removeObserver(refreshObserver_); }

// State 0 means not applied; states 1–3 mean applied with their texts; any other value, e.g. 7,
// gives {true, no text}.
ZQSetingVC::Attestation ZQSetingVC::attestationFor(const core::Value& prove)
{
    switch (prove.intValue()) {
    case 0: return {false, "未认证"};
    case 1: return {true, "等待审核"};
    case 2: return {true, "审核通过"};
    case 3: return {true, "认证不通过"};
    default: return {true, std::nullopt};
    }
}

// State 0 and unknown values give no title, so the button keeps its current one. State 2 reads
// "已认证" here, unlike the attestation's text.
std::optional<std::string> ZQSetingVC::certificationTitle(const core::Value& prove)
{
    switch (prove.intValue()) {
    case 1: return "等待审核";
    case 2: return "已认证";
    case 3: return "认证不通过";
    default: return std::nullopt;
    }
}

// For example, a 100-wide track gives 47 at percent 50, 75 at percent 100 (the 25 inset), 0 at
// percent 0 (−3 clamped), and 100 at percent 200.
double ZQSetingVC::levelBarWidth(double trackWidth, const core::Value& percent)
{
    const double full = trackWidth * percent.floatValue() / 100;
    const double inset = percent.intValue() >= 100 ? kFullBarInset : kBarInset;
    // The upper bound is kept non-negative so std::clamp always gets lo ≤ hi, even for a negative
    // track width.
    return std::clamp(full - inset, 0.0, std::max(trackWidth, 0.0));
}

void ZQSetingVC::viewDidLoad()
{
    ZQBaseTableViewController::viewDidLoad();
    // Created before anything can call summary() or request(); both depend on it.
    myScoreHttp_ = ZQMyScoreHttp::create();
    setHeader(std::make_shared<ui::RefreshHeader>());
    setTitle("我的");
    auto& table = *tableView();
    table.setBackgroundColor(kBackground);
    // The header from the layout is taken off its parent and hosted as the table header.
    if (auto header = headerView_.lock()) {
        header->removeFromSuperview();
        table.setTableHeaderView(header);
    }
    setExtraCellLineHidden(table);
    table.registerCell(kCellIdentifier, [] { return std::make_shared<ZQInsuranceTypeCell>(kCellIdentifier); });
    if (auto* navigation = navigationController()) {
        navigation->navigationBar().setTintColor(ui::Color::white());
    }
    styleHeader();
    addMessageButton();
    makeBadges();
    // A logged-out load sends nothing; viewWillAppear presents the login instead.
    if (ZQUserInfoAD::isLogin()) {
        request();
    }
}

void ZQSetingVC::styleHeader()
{
    if (auto* avatar = avatarBtn()) {
        // The avatar is made round from its laid-out width, so a later size change in the layout
        // needs this radius to follow it.
        avatar->layer().setCornerRadius(avatar->frame().width() / 2);
        avatar->layer().setBorderWidth(2);
        avatar->layer().setBorderColor(kBackground);
    }
    if (auto* level = vipLabel()) {
        level->setText("0");
    }
    if (auto* track = vipImageView()) {
        track->layer().setCornerRadius(3);
    }
    // The first and third level marks stay hidden until showLevel runs with a summary.
    for (ui::ImageView* mark : {vipOneImage(), vipThreeImage()}) {
        if (mark) {
            mark->layer().setCornerRadius(4);
            mark->setHidden(true);
        }
    }
}

void ZQSetingVC::addMessageButton()
{
    auto button = std::make_shared<ui::Button>(ui::Button::Type::Custom, ui::Rect(0, 0, 25, 50));
    button->setImage(ui::Image::named("xiaoxi"), ui::ControlState::Normal);
    button->setAccessibilityIdentifier("messageBtn");
    addAction(*button, &ZQSetingVC::setbtnAction);
    navigationItem().setRightBarButtonItem(std::make_shared<ui::BarButtonItem>(button));
}

void ZQSetingVC::makeBadges()
{
    // Placed from the screen's right edge; a 375-wide screen puts it at x 326.
    orderLabel_ = std::make_shared<ui::Label>(ui::Rect(ZQUtils::GetScreeWidth() - 49, 15, 19, 16));
    orderLabel_->setFont(ui::Font::system(12));
    orderLabel_->setTextAlignment(ui::TextAlignment::Center);
    orderLabel_->setTextColor(ui::Color::white());
    // The badge picture "num-tixing" is a plain orange disc.
    orderLabel_->setBackgroundColor(kOrange);
    orderLabel_->layer().setCornerRadius(6);
    orderLabel_->setAccessibilityIdentifier("orderLabel");
    // Both badges start hidden and outside any cell; placeBadges decides where they go.
    orderLabel_->setHidden(true);

    huodonLB_ = std::make_shared<ui::Label>(ui::Rect(100, 13, 150, 16));
    huodonLB_->setFont(ui::Font::system(14));
    huodonLB_->setTextAlignment(ui::TextAlignment::Center);
    huodonLB_->setTextColor(kOrange);
    huodonLB_->setAccessibilityIdentifier("huodonLB");
    huodonLB_->setHidden(true);
}

void ZQSetingVC::viewWillAppear(bool animated)
{
    ZQBaseTableViewController::viewWillAppear(animated);
    // Runs on every appearance, so returning to the tab while logged out presents the login again.
    if (!ZQUserInfoAD::isLogin()) {
        presentLogin();
    }
}

void ZQSetingVC::presentLogin()
{
    auto login = std::make_shared<ZQLoginVC>();
    // The login screen is told it came from the "mine" tab.
    login->setMark("mine");
    presentViewController(std::make_shared<ZQNavigationController>(login), true);
}

// The summary.

void ZQSetingVC::request()
{
    // Before viewDidLoad there is no request object, so an early "LocalUserInfoRefreshed" is
    // ignored.
    if (!myScoreHttp_) {
        return;
    }
    myScoreHttp_->parameter()->setToken(token());
    // Only a valid answer repaints the screen; whatever the outcome, the ended callback stops the
    // pull-down spinner.
    send(myScoreHttp_, {.valid = [this](ZQMyScoreHttp&) { showSummary(); }, .ended = [this] { endRefreshing(); }});
}

void ZQSetingVC::userInfoChangeNoti()
{
    if (ZQUserInfoAD::isLogin()) {
        request();
    }
}

void ZQSetingVC::pulledDown()
{
    if (ZQUserInfoAD::isLogin()) {
        request();
    }
    // Ended here as well, so a logged-out pull-down stops at once; a logged-in one is ended again
    // by request's callback.
    endRefreshing();
}

void ZQSetingVC::showSummary()
{
    const auto& answer = summary();
    const std::pair<ui::Label*, const core::Value*> texts[] = {
        {userNameLabel(), &answer.MemberName()},
        {monthEamLabel(), &answer.scoreTotal()},
        {monthSetLabel(), &answer.my_scoreTotal()},
        {monthFriendLabel(), &answer.friend_scoreTotal()},
    };
    // Views missing from the layout are skipped, not dereferenced.
    for (const auto& [label, value] : texts) {
        if (label) {
            label->setText(value->text());
        }
    }
    // Without level info, the level label, bar and marks keep what they showed last.
    if (answer.levelInfo()) {
        showLevel(*answer.levelInfo());
    }
    if (auto title = certificationTitle(answer.prove()); title && renzhenBtn()) {
        renzhenBtn()->setTitle(*title, ui::ControlState::Normal);
    }
    showAvatar(answer.Avatar().text());
    // Reloading lets the points detail and row 0's badges read the new summary.
    tableView()->reloadData();
}

void ZQSetingVC::showLevel(const MyLevelData& level)
{
    if (auto* label = vipLabel()) {
        label->setText(level.level().text());
    }
    if (auto* caste = userCasteLabel()) {
        caste->setText(level.levelName().text());
    }
    auto header = headerView_.lock();
    auto* track = vipImageView();
    if (!header || !track) {
        return;
    }
    // The bar is made once and then only resized; the header owns it, and levelBar_ holds it
    // weakly.
    auto bar = levelBar_.lock();
    if (!bar) {
        bar = std::make_shared<ui::ImageView>(kLevelBarFrame);
        bar->setBackgroundColor(kOrange);
        bar->setAccessibilityIdentifier("levelBar");
        header->addSubview(bar);
        levelBar_ = bar;
    }
    ui::Rect frame = bar->frame();
    frame.size.width = levelBarWidth(track->frame().width(), level.percent());
    bar->setFrame(frame);
    if (auto* first = vipOneImage()) {
        first->setHidden(false);
    }
    if (auto* third = vipThreeImage()) {
        // The third mark appears only once the level is full, at percent 100 or more.
        third->setHidden(level.percent().intValue() < 100);
    }
}

void ZQSetingVC::showAvatar(const std::string& avatar)
{
    auto* button = avatarBtn();
    if (!button) {
        return;
    }
    // An empty address shows the bundled default picture without any download.
    if (avatar.empty()) {
        button->setBackgroundImage(ui::Image::named("morentouxiang.png"), ui::ControlState::Normal);
        return;
    }
    if (!avatarLoader_) {
        avatarLoader_ = std::make_shared<ui::ImageView>();
    }
    // The button shows no picture until the member's has come; one that
    // cannot be loaded leaves it without a picture.
    button->setBackgroundImage(nullptr, ui::ControlState::Normal);
    // The callback keeps the button weakly, so a download finishing after the button is gone
    // changes nothing.
    std::weak_ptr<ui::Button> shown = avatarBtn_;
    ui::RemoteImageLoader::shared().load(*avatarLoader_, ZQUtils::pictureAddress(avatar), nullptr,
                                         [shown](ui::ImagePtr image) {
                                             if (auto target = shown.lock(); target && image) {
                                                 target->setBackgroundImage(image, ui::ControlState::Normal);
                                             }
                                         });
}

// The menu.

int ZQSetingVC::numberOfRowsInSection(ui::TableView&, int) { return kRowCount; }

std::optional<double> ZQSetingVC::heightForRowAtIndexPath(ui::TableView&, ui::IndexPath) { return kRowHeight; }

ui::TableViewCellPtr ZQSetingVC::cellForRowAtIndexPath(ui::TableView& table, ui::IndexPath path)
{
    auto cell =
        std::dynamic_pointer_cast<ZQInsuranceTypeCell>(table.dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (!cell) {
        cell = std::make_shared<ZQInsuranceTypeCell>(kCellIdentifier);
    }
    cell->setAccessoryType(ui::TableViewCell::Accessory::DisclosureIndicator);
    // Called before the guard, so a reused cell now showing another row sheds row 0's badges.
    placeBadges(*cell, path.row == kOrderRow);
    auto* title = cell->userNameLB();
    auto* detail = cell->textLB();
    // A missing label or an out-of-range row returns the cell without titles instead of reading
    // past kRowTitles.
    if (!title || !detail || path.row < 0 || path.row >= kRowCount) {
        return cell;
    }
    title->setText(kRowTitles[static_cast<std::size_t>(path.row)]);
    // Reset on every pass, because a reused cell may still carry the points or friends text and
    // colour.
    detail->setText("");
    detail->setTextColor(kCellDetail);
    if (path.row == kPointsRow) {
        fillPointsDetail(*detail);
    } else if (path.row == kFriendsRow) {
        detail->setText("邀请好友，他出单，你收益");
        detail->setTextColor(kDark);
    }
    return cell;
}

void ZQSetingVC::fillPointsDetail(ui::Label& detail) const
{
    const auto& answer = summary();
    // Any certification state but 2 shows the certification prompt in the dark colour instead of
    // the count.
    if (answer.prove().intValue() != 2) {
        detail.setText("实名认证方可兑换");
        detail.setTextColor(kDark);
        return;
    }
    // A count below 1 leaves the detail empty.
    if (answer.score_count().intValue() >= 1) {
        detail.setText(answer.score_count().text());
    }
}

void ZQSetingVC::placeBadges(ui::TableViewCell& cell, bool orderRow)
{
    auto& content = cell.contentView();
    // Each badge is a single view, so it is taken out of this cell's content if it is there before
    // it is maybe added again.
    for (ui::Label* badge : {orderLabel_.get(), huodonLB_.get()}) {
        if (badge->superview() == &content) {
            badge->removeFromSuperview();
        }
    }
    if (!orderRow) {
        return;
    }
    const auto& answer = summary();
    const auto orders = answer.order_count().intValue();
    orderLabel_->setHidden(orders < 1);
    if (orders >= 1) {
        const std::string& count = answer.order_count().text();
        // Counts of three or more UTF-16 units are capped to "99"; e.g. "120" shows "99" and "45"
        // shows "45".
        orderLabel_->setText(core::text::utf16Length(count) >= 3 ? "99" : count);
        content.addSubview(orderLabel_);
    }
    const bool activity = answer.douleAllowStatus().intValue() == 1;
    huodonLB_->setHidden(!activity);
    if (!activity) {
        return;
    }
    huodonLB_->setText(answer.douleAllowStatusMsg().text());
    ui::Rect frame = huodonLB_->frame();
    // Next to the order badge it sits at x 100. Alone it is right-aligned; e.g. 375 − 150 − 28 =
    // 197.
    frame.origin.x = orders >= 1 ? 100 : ZQUtils::GetScreeWidth() - frame.width() - 28;
    huodonLB_->setFrame(frame);
    content.addSubview(huodonLB_);
}

void ZQSetingVC::didSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath path)
{
    table.deselectRowAtIndexPath(path, true);
    // Help is the one row open without a login.
    if (path.row != kHelpRow && !ZQUserInfoAD::isLogin()) {
        presentLogin();
        return;
    }
    const auto& answer = summary();
    switch (path.row) {
    case kOrderRow: openHidingTabs(std::make_shared<ZQOrderListVC>()); break;
    case kPointsRow: {
        auto points = std::make_shared<ZQMyPointsVC>();
        points->setPointsNum(answer.total_score().text());
        points->setUserScore(answer.current_month_score().text());
        openHidingTabs(points);
        break;
    }
    case kFriendsRow: {
        auto friends = std::make_shared<ZQShareFriendVC>();
        friends->setInvitationStaus(answer.InvitationStatus().text());
        friends->setInvitationCode(answer.InvitationCode().text());
        openHidingTabs(friends);
        break;
    }
    case kGiftsRow: openHidingTabs(std::make_shared<ZQPresentVC>()); break;
    case kAddressRow: openHidingTabs(std::make_shared<ZQMyLocationVC>()); break;
    case kHelpRow: {
        auto help = std::make_shared<ZQWebViewCtrl>();
        // The help page is the web host's "#/help" route.
        help->setUrl(core::Settings::current().webHost + "#/help");
        help->setHeadline("帮助");
        openHidingTabs(help);
        break;
    }
    case kSettingsRow: openHidingTabs(std::make_shared<ZQSettingVC>()); break;
    default: break;
    }
}

// The header's and the bar's actions.

void ZQSetingVC::setbtnAction()
{
    // The message centre needs a login; without one, the login is presented instead.
    if (!ZQUserInfoAD::isLogin()) {
        presentLogin();
        return;
    }
    openHidingTabs(std::make_shared<ZQMsgCenterVC>());
}

void ZQSetingVC::AttestAction()
{
    // Reads the current summary's certification state to pick how the attestation screen opens.
    const auto attestation = attestationFor(summary().prove());
    auto attest = std::make_shared<ZQAgentAtestVC>();
    attest->setAgentType(attestation.agentType);
    attest->setDetailText(attestation.detailText);
    openHidingTabs(attest);
}

void ZQSetingVC::setMessageAction() { openHidingTabs(std::make_shared<ZQUserInfoEditVC>()); }

void ZQSetingVC::openHidingTabs(ui::ViewControllerPtr screen)
{
    // Set before pushing, so the tab bar is hidden for the pushed screen.
    screen->hidesBottomBarWhenPushed = true;
    pushNewViewController(std::move(screen));
}
