/*
 * Shows the member's mailing addresses, reloading from page 1 whenever the screen appears.
 * loadPage builds a list request with the token and page, and hands it to the base's requestPage.
 * A tap goes one of three ways, chosen by two flags the opener sets: send the address as the
 * default through the shared add request, hand it to the pick block and close, or open the editor.
 * A swipe delete drops the row locally before the delete request goes out.
 */
#include "account/ZQMyLocationVC.h"

#include "account/ZQBarButton.h"
#include "account/ZQMyLocationAddVC.h"
#include "account/ZQMyLocationCell.h"
#include "platform/ui/NavigationController.h"

ZQMyLocationVC::ZQMyLocationVC() = default;

void ZQMyLocationVC::viewDidLoad()
{
    ZQBaseTableViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::rgb(240, 241, 241));
    setTitle("保单邮寄地址管理");
    // Both requests are made once here and reused: requestAdd and requestDelete overwrite their
    // parameters on every call.
    locationAddHttp_ = ZQLocationAddHttp::create();
    locationDeleteHttp_ = ZQLocationDeleteHttp::create();
    auto& table = *tableView();
    table.setRowHeight(ZQMyLocationCell::kRowHeight);
    setExtraCellLineHidden(table);
    // The registered factory makes dequeue yield a ZQMyLocationCell, which cellForRowAtIndexPath
    // casts back to.
    table.registerCell(kCellIdentifier, [] { return std::make_shared<ZQMyLocationCell>(kCellIdentifier); });
    setHeader(std::make_shared<ui::RefreshHeader>());
    setFooter(std::make_shared<ui::LoadMoreFooter>());
    if (auto* bar = navigationController()) {
        bar->navigationBar().setTranslucent(false);
    }
    auto add = ZQBarButton::titled("添加");
    addAction(*add, &ZQMyLocationVC::addLocationAction, ui::TouchDown);
    navigationItem().setRightBarButtonItem(std::make_shared<ui::BarButtonItem>(add));
}

void ZQMyLocationVC::viewWillAppear(bool animated)
{
    ZQBaseTableViewController::viewWillAppear(animated);
    // Each time the list comes into view (back from the editor too) it starts
    // again at page 1.
    loadPage(paging().firstPage());
}

void ZQMyLocationVC::loadPage(int page)
{
    auto http = ZQLocationListHttp::create();
    http->parameter()->setToken(token());
    // The page goes as text, e.g. page 2 as "2".
    http->parameter()->setPage(core::Value(std::to_string(page)));
    requestPage(http, page);
}

void ZQMyLocationVC::addLocationAction()
{
    auto editor = std::make_shared<ZQMyLocationAddVC>();
    editor->setTitle("添加保单邮寄地址");
    editor->setLocationType(ZQMyLocationAddVC::kAdd);
    pushNewViewController(editor);
}

void ZQMyLocationVC::openEditor(const std::shared_ptr<ListDara>& address)
{
    auto editor = std::make_shared<ZQMyLocationAddVC>();
    editor->setTitle("修改保单邮寄地址");
    editor->setLocationType(ZQMyLocationAddVC::kEdit);
    editor->setData(address);
    pushNewViewController(editor);
}

ui::TableViewCellPtr ZQMyLocationVC::cellForRowAtIndexPath(ui::TableView& table, ui::IndexPath path)
{
    auto cell = std::dynamic_pointer_cast<ZQMyLocationCell>(table.dequeueReusableCellWithIdentifier(kCellIdentifier));
    // Anything dequeued that is not a ZQMyLocationCell falls back to the base class's cell.
    if (!cell) {
        return ZQBaseTableViewController::cellForRowAtIndexPath(table, path);
    }
    const auto address = rowAt<ListDara>(path);
    // Only a Default value of 1 marks the default address; any other value, e.g. 0, shows as not
    // default.
    cell->showAddress(*address, address->Default().intValue() == 1);
    return cell;
}

std::optional<double> ZQMyLocationVC::heightForRowAtIndexPath(ui::TableView&, ui::IndexPath)
{
    return ZQMyLocationCell::kRowHeight;
}

void ZQMyLocationVC::didSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath path)
{
    table.deselectRowAtIndexPath(path, true);
    // On an empty list the tap ends here, before rowAt is asked for a row.
    if (dataSource()->size() == 0) {
        return;
    }
    const auto address = rowAt<ListDara>(path);
    // Each mode acts on one tap: its flag goes before anything is sent or called.
    if (isWriteOrders_) {
        isWriteOrders_ = false;
        requestAdd(*address);
        return;
    }
    if (isWriteOrderCell_) {
        isWriteOrderCell_ = false;
        // std::exchange leaves the member empty, so the block runs at most once per
        // setChangLocationBlock.
        if (auto block = std::exchange(changLocationBlock_, nullptr)) {
            block(*address);
        }
        dismiss();
        return;
    }
    openEditor(address);
}

void ZQMyLocationVC::requestAdd(const ListDara& address)
{
    auto& sent = *locationAddHttp_->parameter();
    sent.setToken(token());
    sent.setMobile(address.Mobile());
    sent.setAddr(address.Addr());
    sent.setReceiver(address.Receiver());
    sent.setArea(address.Area());
    // Every address sent from here goes as the default one, whatever its own Default was.
    sent.setDefault(core::Value("1"));
    // The order form reloads its default address even when the member has
    // left the list by the time the service answers.
    std::weak_ptr<ZQLocationAddHttp> answering = locationAddHttp_;
    std::weak_ptr<ZQMyLocationVC> screen = sharedAs<ZQMyLocationVC>();
    // The block moves out of the member into shared storage, so the callback owns it; the weak
    // pointers keep the callback from holding the request or the screen alive.
    auto block = std::make_shared<AddLocationBlock>(std::move(addLocationBlock_));
    locationAddHttp_->getDataWithCompletionBlock(
        [answering, screen, block] {
            const auto answer = answering.lock();
            // The error handler is empty, so a failed or invalid answer leaves the screen open and
            // the block uncalled.
            if (!answer || !answer->isValid()) {
                return;
            }
            if (*block) {
                // Emptied as it runs, so a repeated callback cannot call the order form twice.
                std::exchange(*block, nullptr)();
            }
            if (auto list = screen.lock()) {
                list->dismiss();
            }
        },
        [](const net::Error&) {});
}

// Every row can be swiped to delete.
bool ZQMyLocationVC::canEditRowAtIndexPath(ui::TableView&, ui::IndexPath) { return true; }

std::optional<std::string> ZQMyLocationVC::titleForDeleteConfirmationButton(ui::TableView&, ui::IndexPath)
{
    return "删除";
}

void ZQMyLocationVC::commitEditingStyle(ui::TableView& table, ui::TableViewCell::EditingStyle style, ui::IndexPath path)
{
    const auto& rows = dataSource();
    // Only a Delete in range goes on; e.g. row 3 of a 3-row list returns here.
    if (style != ui::TableViewCell::EditingStyle::Delete || path.row < 0 ||
        static_cast<std::size_t>(path.row) >= rows->size()) {
        return;
    }
    // The id is read before removeAt, since afterwards the path names the next row.
    const std::string addrID = rowAt<ListDara>(path)->AddrID().text();
    rows->removeAt(static_cast<std::size_t>(path.row));
    // The row goes at once, whatever the service answers; a refused delete
    // brings the address back with the next load.
    table.reloadData();
    requestDelete(addrID);
}

void ZQMyLocationVC::requestDelete(const std::string& addrID)
{
    locationDeleteHttp_->parameter()->setToken(token());
    locationDeleteHttp_->parameter()->setAddrID(core::Value(addrID));
    // quiet is set on the send; a valid answer only reloads the table, which already lost the row.
    send(locationDeleteHttp_, {.valid = [this](ZQLocationDeleteHttp&) { tableView()->reloadData(); }, .quiet = true});
}
