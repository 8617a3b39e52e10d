#pragma once

#include "api/endpoints/ZQLocationAddHttp.h"
#include "api/endpoints/ZQLocationDeleteHttp.h"
#include "api/endpoints/ZQLocationListHttp.h"
#include "shell/ZQBaseTableViewController.h"

#include <functional>
#include <memory>
#include <string>

// The member's policy mailing addresses, "保单邮寄地址管理", page by page:
// a swipe deletes one, "添加" and a tapped row open the editor. The order
// form opens it in one of two further modes, each good for one tap: pick
// mode hands the tapped address back; make-default mode sends it to the
// service as the default address and then tells the order form.
class ZQMyLocationVC : public ZQBaseTableViewController {
public:
    using AddLocationBlock = std::function<void()>;
    using ChangLocationBlock = std::function<void(const ListDara& address)>;

    static constexpr const char* kCellIdentifier = "ZQMyLocationCellIdentfier";

    ZQMyLocationVC();
    [[nodiscard]] std::string className() const override { return "ZQMyLocationVC"; }

    // Make-default mode, with the call after the service took the address.
    [[nodiscard]] bool isWriteOrders() const { return isWriteOrders_; }
    void setIsWriteOrders(bool on) { isWriteOrders_ = on; }
    void setAddLocationBlock(AddLocationBlock block) { addLocationBlock_ = std::move(block); }
    // Pick mode, with the call that takes the tapped address.
    [[nodiscard]] bool isWriteOrderCell() const { return isWriteOrderCell_; }
    void setIsWriteOrderCell(bool on) { isWriteOrderCell_ = on; }
    void setChangLocationBlock(ChangLocationBlock block) { changLocationBlock_ = std::move(block); }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void loadPage(int page) override;

    // "添加": the editor for a new address.
    void addLocationAction();

    [[nodiscard]] ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView& table, ui::IndexPath path) override;
    [[nodiscard]] std::optional<double> heightForRowAtIndexPath(ui::TableView& table, ui::IndexPath path) override;
    void didSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath path) override;
    [[nodiscard]] bool canEditRowAtIndexPath(ui::TableView& table, ui::IndexPath path) override;
    [[nodiscard]] std::optional<std::string> titleForDeleteConfirmationButton(ui::TableView& table,
                                                                              ui::IndexPath path) override;
    void commitEditingStyle(ui::TableView& table, ui::TableViewCell::EditingStyle style, ui::IndexPath path) override;

    [[nodiscard]] const std::shared_ptr<ZQLocationAddHttp>& locationAddHttp() const { return locationAddHttp_; }

private:
    void openEditor(const std::shared_ptr<ListDara>& address);
    void requestDelete(const std::string& addrID);
    // Sends the address again as the default one.
    void requestAdd(const ListDara& address);

    bool isWriteOrders_ = false;
    bool isWriteOrderCell_ = false;
    AddLocationBlock addLocationBlock_;
    ChangLocationBlock changLocationBlock_;
    std::shared_ptr<ZQLocationAddHttp> locationAddHttp_;
    std::shared_ptr<ZQLocationDeleteHttp> locationDeleteHttp_;
};
