#pragma once

#include "api/endpoints/ZQMessageUpdateHttp.h"
#include "api/endpoints/ZQMyMessageHttp.h"
#include "shell/ZQBaseTableViewController.h"

#include <memory>
#include <string>

// "我的消息": the member's messages page by page. A tap marks an unread
// message read on the service and opens what the message's type points
// to: its own detail, an order (looked up, then routed by its state and
// type), a web page, the points, the friends, the gifts or the agent
// attestation. A swipe deletes a message at once, whatever the service
// answers.
class ZQMsgCenterVC : public ZQBaseTableViewController {
public:
    static constexpr const char* kCellIdentifier = "Cell";
    static constexpr double kRowHeight = 86;
    // `Type` of an update: mark read, delete.
    static constexpr const char* kMarkRead = "1";
    static constexpr const char* kDelete = "2";

    ZQMsgCenterVC();
    [[nodiscard]] std::string className() const override { return "ZQMsgCenterVC"; }

    // The screen a message opens, made and given its fields; null for a
    // message that opens nothing and for an order message, which opens
    // the screen its order lookup calls for.
    [[nodiscard]] static ui::ViewControllerPtr screenFor(const MessageData& message);

    void viewDidLoad() override;
    void loadPage(int page) override;

    [[nodiscard]] ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView& table, ui::IndexPath path) override;
    [[nodiscard]] std::optional<double> heightForRowAtIndexPath(ui::TableView& table, ui::IndexPath path) override;
    void didSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath path) override;
    [[nodiscard]] bool canEditRowAtIndexPath(ui::TableView& table, ui::IndexPath path) override;
    [[nodiscard]] std::optional<std::string> titleForDeleteConfirmationButton(ui::TableView& table,
                                                                              ui::IndexPath path) override;
    void commitEditingStyle(ui::TableView& table, ui::TableViewCell::EditingStyle style, ui::IndexPath path) override;

    [[nodiscard]] const std::string& messageType() const { return messageType_; }

private:
    // Sends the update of the message with messageType.
    void requestUpdate(const std::string& messageID);
    // Looks the order up and opens the screen the routing chooses for it.
    void openOrder(const std::string& safeOrderID);

    std::string messageType_;
    std::shared_ptr<ZQMessageUpdateHttp> messageUpdateHttp_ = ZQMessageUpdateHttp::create();
};
