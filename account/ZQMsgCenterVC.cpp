/*
 * Runs the message list. viewDidLoad sets up the table and paging and loads the first page, and
 * each row is drawn by a ZQMsgCenterCell. A tap or swipe sends an update through one shared update
 * request, whose type is read from messageType_ at send time, so callers of requestUpdate must set
 * messageType_ first. screenFor maps a message's type and CoreData text to the screen to push,
 * while an order message goes through an order lookup instead.
 */
#include "account/ZQMsgCenterVC.h"

#include "account/ZQAgentAtestVC.h"
#include "account/ZQMsgCenterCell.h"
#include "account/ZQMsgCenterDetailsViewController.h"
#include "account/ZQMyPointsVC.h"
#include "mall/ZQPresentVC.h"
#include "mall/ZQShareFriendVC.h"
#include "mall/ZQWebViewCtrl.h"
#include "order/ZQOrderRouting.h"
#include "platform/core/Url.h"
#include "shell/ZQUtils.h"

namespace {

// What a message's `Type` points to.
enum MessageKind {
    kNotice = 1,
    // Handled in didSelectRowAtIndexPath, not in screenFor, which returns null for it.
    kOrder = 2,
    kWebPage = 4,
    kPoints = 5,
    kFriends = 6,
    kGifts = 7,
    kAttestation = 8,
    kActivity = 19,
};

// Status 0 is unread; any other value counts as read here.
bool isUnread(const MessageData& message) { return message.Status().intValue() == 0; }

// The in-app web page on the message's address; none for an address that
// is not a web address.
ui::ViewControllerPtr webPage(const std::string& address)
{
    if (!core::Url::isWebAddress(address)) {
        return nullptr;
    }
    auto page = std::make_shared<ZQWebViewCtrl>();
    page->setUrl(address);
    page->hidesBottomBarWhenPushed = true;
    return page;
}

// The agent flag is on for any state of 1 or more, and only states 1 and 0 get a detail text. For
// example, 2 sets the flag with no text, and -1 leaves both unset.
std::shared_ptr<ZQAgentAtestVC> attestation(const core::Value& state)
{
    auto attest = std::make_shared<ZQAgentAtestVC>();
    const auto result = state.intValue();
    attest->setAgentType(result >= 1);
    if (result == 1) {
        attest->setDetailText("审核通过");
    } else if (result == 0) {
        attest->setDetailText("认证不通过");
    }
    attest->hidesBottomBarWhenPushed = true;
    return attest;
}

} // namespace

ZQMsgCenterVC::ZQMsgCenterVC() { setTitle("我的消息"); }

ui::ViewControllerPtr ZQMsgCenterVC::screenFor(const MessageData& message)
{
    // CoreData text is read for every type but used only by web pages, friends (as the invitation
    // status) and activities.
    const std::string& value = message.CoreData().text();
    switch (message.Type().intValue()) {
    case kNotice: {
        auto detail = std::make_shared<ZQMsgCenterDetailsViewController>();
        detail->setDiscountStr(message.Title().text());
        detail->setContentStr(message.Content().text());
        detail->setTimeStr(message.Instime().text());
        detail->hidesBottomBarWhenPushed = true;
        return detail;
    }
    case kWebPage: return webPage(value);
    case kPoints: return std::make_shared<ZQMyPointsVC>();
    case kFriends: {
        auto friends = std::make_shared<ZQShareFriendVC>();
        friends->setInvitationStaus(value);
        return friends;
    }
    case kGifts: return std::make_shared<ZQPresentVC>();
    case kAttestation: return attestation(message.CoreData());
    case kActivity:
        // An activity key of "guessStar" or "draw" opens the gifts screen; any other key is tried
        // as a web address.
        if (value == "guessStar" || value == "draw") {
            return std::make_shared<ZQPresentVC>();
        }
        return webPage(value);
    default: return nullptr;
    }
}

void ZQMsgCenterVC::viewDidLoad()
{
    ZQBaseTableViewController::viewDidLoad();
    setFooter(std::make_shared<ui::LoadMoreFooter>());
    setHeader(std::make_shared<ui::RefreshHeader>());
    setCanPullRefresh(true);
    const auto background = ui::Color::rgb(238, 238, 238);
    view()->setBackgroundColor(background);
    auto& table = *tableView();
    table.setBackgroundColor(background);
    table.setRowHeight(kRowHeight);
    table.setShowsVerticalScrollIndicator(false);
    table.setSeparatorColor(ui::Color::clear());
    table.setSeparatorStyle(ui::TableView::SeparatorStyle::None);
    table.registerCell(kCellIdentifier, [] { return std::make_shared<ZQMsgCenterCell>(kCellIdentifier); });
    setPageKeys("message_detail", "total_count");
    loadPage(paging().firstPage());
}

void ZQMsgCenterVC::loadPage(int page)
{
    auto http = ZQMyMessageHttp::create();
    http->parameter()->setToken(token());
    // The page number goes to the service as text, for example 2 as "2".
    http->parameter()->setPage(core::Value(std::to_string(page)));
    requestPage(http, page);
}

ui::TableViewCellPtr ZQMsgCenterVC::cellForRowAtIndexPath(ui::TableView& table, ui::IndexPath path)
{
    // A dequeued cell of another type, or no cell at all, is replaced by a new message cell.
    auto cell = std::dynamic_pointer_cast<ZQMsgCenterCell>(table.dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (!cell) {
        cell = std::make_shared<ZQMsgCenterCell>(kCellIdentifier);
    }
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    cell->showMessage(*rowAt<MessageData>(path), ZQUtils::GetScreeWidth());
    return cell;
}

// Every row is 86 points high, whatever height showMessage gives the card.
std::optional<double> ZQMsgCenterVC::heightForRowAtIndexPath(ui::TableView&, ui::IndexPath) { return kRowHeight; }

void ZQMsgCenterVC::didSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath path)
{
    table.deselectRowAtIndexPath(path, true);
    // An index outside the loaded rows does nothing beyond the deselection.
    if (path.row < 0 || static_cast<std::size_t>(path.row) >= dataSource()->size()) {
        return;
    }
    const auto message = rowAt<MessageData>(path);
    // Marked read on the service; the row shows it once the list is loaded again.
    if (isUnread(*message)) {
        messageType_ = kMarkRead;
        requestUpdate(message->MessageID().text());
    }
    // An order message returns here, after any mark-read request, so screenFor is never asked for
    // it.
    if (message->Type().intValue() == kOrder) {
        openOrder(message->CoreData().text());
        return;
    }
    if (auto screen = screenFor(*message)) {
        pushNewViewController(std::move(screen));
    }
}

void ZQMsgCenterVC::openOrder(const std::string& safeOrderID)
{
    auto lookup = ZQOrderRouting::lookup(*this, safeOrderID);
    send(lookup.endpoint, std::move(lookup.request));
}

bool ZQMsgCenterVC::canEditRowAtIndexPath(ui::TableView&, ui::IndexPath) { return true; }

std::optional<std::string> ZQMsgCenterVC::titleForDeleteConfirmationButton(ui::TableView&, ui::IndexPath)
{
    return "删除";
}

void ZQMsgCenterVC::commitEditingStyle(ui::TableView& table, ui::TableViewCell::EditingStyle style, ui::IndexPath path)
{
    const auto& rows = dataSource();
    if (style != ui::TableViewCell::EditingStyle::Delete || path.row < 0 ||
        static_cast<std::size_t>(path.row) >= rows->size()) {
        return;
    }
    // The ID is copied before removeAt, which would otherwise leave nothing to read it from.
    const std::string messageID = rowAt<MessageData>(path)->MessageID().text();
    // The row goes at once and stays gone, whatever the service answers.
    rows->removeAt(static_cast<std::size_t>(path.row));
    messageType_ = kDelete;
    requestUpdate(messageID);
    // The table hides when the last row goes.
    table.setHidden(rows->empty());
    table.reloadData();
}

void ZQMsgCenterVC::requestUpdate(const std::string& messageID)
{
    // The one update request is reused; its token, type and ID are overwritten on each send.
    auto& sent = *messageUpdateHttp_->parameter();
    sent.setToken(token());
    sent.setType(core::Value(messageType_));
    sent.setMessageID(core::Value(messageID));
    // A valid answer only redraws the current rows; it does not fetch them again from the service.
    send(messageUpdateHttp_, {.valid = [this](ZQMessageUpdateHttp&) { tableView()->reloadData(); }});
}
