#pragma once

#include "api/endpoints/ZQShareInviteHttp.h"
#include "mall/ZQSharePanel.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextFieldDelegate.h"
#include "shell/ZQBaseTableViewController.h"

#include <memory>
#include <string>

// Invite friends "我的好友": the member's own invitation code (a tap copies
// it), the entry of the inviter's code for a member nobody has invited
// yet, two lists under two tabs (this month's friends ranking and the
// member's own invitation records), the invitation rules and the share of
// an invitation through the share panel.
//
// Each list pages on its own and keeps its rows while the other tab shows;
// an answer goes to the list that asked for it. The share sends what the
// service's invite-share answer says, fetched when the screen loads.
class ZQShareFriendVC : public ZQBaseTableViewController, public ui::TextFieldDelegate {
public:
    // The tag of the ranking tab in the layout; the records tab has another.
    static constexpr int kRanklistTag = 101;
    static constexpr double kRowHeight = 72;

    ZQShareFriendVC();
    [[nodiscard]] std::string className() const override { return "ZQShareFriendVC"; }

    // "1": the member has already entered an inviter's code (no entry).
    [[nodiscard]] const std::string& invitationStaus() const { return invitationStaus_; }
    void setInvitationStaus(std::string status) { invitationStaus_ = std::move(status); }
    // The member's own code, shown on the code button.
    [[nodiscard]] const std::string& invitationCode() const { return invitationCode_; }
    void setInvitationCode(std::string code) { invitationCode_ = std::move(code); }

    // YES while the ranking shows, NO for the records.
    [[nodiscard]] bool cellType() const { return cellType_; }
    // "0" the ranking, "1" the records.
    [[nodiscard]] const std::string& statusType() const { return statusType_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void loadPage(int page) override;
    [[nodiscard]] ZQPaging& paging() override;
    // The rows, and the list hidden while it holds none.
    void showRows() override;
    // A tap outside the share panel closes it and ends editing.
    void clearKeyboard() override;

    // The layout's actions.
    void setZiXunAction();
    void setFuZiAction();
    void setQueDinAction();
    void setRanklistAction(ui::Control& sender);
    void setShowShareAction();

    [[nodiscard]] int numberOfRowsInSection(ui::TableView& table, int section) override;
    [[nodiscard]] ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView& table, ui::IndexPath path) override;
    [[nodiscard]] std::optional<double> heightForRowAtIndexPath(ui::TableView& table, ui::IndexPath path) override;
    void didSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath path) override;

    void textFieldDidBeginEditing(ui::TextField& field) override;
    [[nodiscard]] bool textFieldShouldReturn(ui::TextField& field) override;

    // The lists: the ranking and the records.
    [[nodiscard]] const ZQPaging& ranklist() const { return ranklist_; }
    [[nodiscard]] const ZQPaging& records() const { return records_; }
    [[nodiscard]] ZQSharePanel& sharePanel() { return sharePanel_; }
    // The line over the entry that says what an invitation earns.
    [[nodiscard]] ui::Label* earningsLabel() const { return earningsLabel_.lock().get(); }

    [[nodiscard]] ui::Button* yaoqingBtn() const { return yaoqingBtn_.lock().get(); }
    [[nodiscard]] ui::TextField* textField() const { return textField_.lock().get(); }
    [[nodiscard]] ui::ImageView* textImageView() const { return textImageView_.lock().get(); }
    [[nodiscard]] ui::Label* textLabel() const { return textLabel_.lock().get(); }
    [[nodiscard]] ui::Button* confirmBtn() const { return confirmBtn_.lock().get(); }
    [[nodiscard]] ui::Label* textdetailLB() const { return textdetailLB_.lock().get(); }
    [[nodiscard]] ui::Button* ranklistBtn() const { return ranklistBtn_.lock().get(); }
    [[nodiscard]] ui::Button* recordBtn() const { return recordBtn_.lock().get(); }
    [[nodiscard]] ui::Button* fenxiangBtn() const { return fenxiangBtn_.lock().get(); }
    [[nodiscard]] ui::TableView* myTableView() const { return myTableView_.lock().get(); }

private:
    void setUI();
    void addEarningsLabel();
    void requestShareInvite();
    void requestAdd();
    // The inviter's code was accepted: the entry goes for good.
    void inviterAccepted();
    void hideEntry();
    void selectTab(bool ranking);
    [[nodiscard]] core::ListPtr pageRows(const ZQPaging& paging, const ZQResultModel& answer) override;

    std::string invitationStaus_;
    std::string invitationCode_;
    bool cellType_ = true;
    std::string statusType_;
    ZQPaging ranklist_;
    ZQPaging records_;
    // The share content: the invite-share answer, empty until it comes.
    std::shared_ptr<ZQShareInviteData> shareContent_ = ZQShareInviteData::create();
    ZQSharePanel sharePanel_{*this};

    std::weak_ptr<ui::Label> earningsLabel_;
    std::weak_ptr<ui::Button> yaoqingBtn_;
    std::weak_ptr<ui::TextField> textField_;
    std::weak_ptr<ui::ImageView> textImageView_;
    std::weak_ptr<ui::Label> textLabel_;
    std::weak_ptr<ui::Button> confirmBtn_;
    std::weak_ptr<ui::Label> textdetailLB_;
    std::weak_ptr<ui::Button> ranklistBtn_;
    std::weak_ptr<ui::Button> recordBtn_;
    std::weak_ptr<ui::Button> fenxiangBtn_;
    std::weak_ptr<ui::ImageView> drawingImageView_;
    std::weak_ptr<ui::ImageView> yaoqingImageView_;
    std::weak_ptr<ui::TableView> myTableView_;
};
