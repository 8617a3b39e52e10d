#pragma once

#include "api/endpoints/ZQMyScoreHttp.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "shell/ZQBaseTableViewController.h"

#include <memory>
#include <optional>
#include <string>

// The root screen of the "我的" tab: the member's summary in the header
// (avatar, name, this month's three points figures, the level with its
// bar, the certification state) above seven rows into the account: orders
// (with the order badge and the activity label), points, friends, gifts,
// mailing addresses, help and settings; the message button in the bar.
// Every row but help, and the message button, ask for a login first, and
// so does every appearance while nobody is logged in.
//
// The summary is asked for when the view loads, on every
// "LocalUserInfoRefreshed" and on every pull-down, while a member is
// logged in; the last valid one stays on screen until the next.
class ZQSetingVC : public ZQBaseTableViewController {
public:
    static constexpr const char* kCellIdentifier = "ZQInsuranceTypeCellIdentfier";
    static constexpr int kRowCount = 7;
    static constexpr int kOrderRow = 0;
    static constexpr int kPointsRow = 1;
    static constexpr int kFriendsRow = 2;
    static constexpr int kGiftsRow = 3;
    static constexpr int kAddressRow = 4;
    static constexpr int kHelpRow = 5;
    static constexpr int kSettingsRow = 6;

    ZQSetingVC();
    ~ZQSetingVC() override;
    [[nodiscard]] std::string className() const override { return "ZQSetingVC"; }

    // What the attestation is opened with for a certification state:
    // whether the member has applied, and the state's text.
    struct Attestation {
        bool agentType = true;
        std::optional<std::string> detailText;
    };
    [[nodiscard]] static Attestation attestationFor(const core::Value& prove);
    // The certification button's title for a state; none leaves it as it is.
    [[nodiscard]] static std::optional<std::string> certificationTitle(const core::Value& prove);
    // The level bar's width on a track of `trackWidth` for `percent`, kept
    // within the track.
    [[nodiscard]] static double levelBarWidth(double trackWidth, const core::Value& percent);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // Sends the summary request.
    void request();
    // "LocalUserInfoRefreshed": the summary again while a member is logged in.
    void userInfoChangeNoti();
    void pulledDown() override;

    // The message button: the message centre.
    void setbtnAction();
    // The certification button: the agent attestation.
    void AttestAction();
    // The avatar: the profile.
    void setMessageAction();

    [[nodiscard]] int numberOfRowsInSection(ui::TableView& table, int section) override;
    [[nodiscard]] ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView& table, ui::IndexPath path) override;
    [[nodiscard]] std::optional<double> heightForRowAtIndexPath(ui::TableView& table, ui::IndexPath path) override;
    void didSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath path) override;

    [[nodiscard]] const std::shared_ptr<ZQMyScoreHttp>& myScoreHttp() const { return myScoreHttp_; }
    [[nodiscard]] ui::Button* avatarBtn() const { return avatarBtn_.lock().get(); }
    [[nodiscard]] ui::Button* renzhenBtn() const { return renzhenBtn_.lock().get(); }
    [[nodiscard]] ui::Label* userNameLabel() const { return userNameLabel_.lock().get(); }
    [[nodiscard]] ui::Label* userCasteLabel() const { return userCasteLabel_.lock().get(); }
    [[nodiscard]] ui::Label* monthEamLabel() const { return monthEamLabel_.lock().get(); }
    [[nodiscard]] ui::Label* monthSetLabel() const { return monthSetLabel_.lock().get(); }
    [[nodiscard]] ui::Label* monthFriendLabel() const { return monthFriendLabel_.lock().get(); }
    [[nodiscard]] ui::Label* vipLabel() const { return vipLabel_.lock().get(); }
    [[nodiscard]] ui::ImageView* vipImageView() const { return vipImageView_.lock().get(); }
    [[nodiscard]] ui::ImageView* vipOneImage() const { return vipOneImage_.lock().get(); }
    [[nodiscard]] ui::ImageView* vipThreeImage() const { return vipThreeImage_.lock().get(); }
    // The level bar, made with the first summary; null before.
    [[nodiscard]] ui::ImageView* levelBar() const { return levelBar_.lock().get(); }
    [[nodiscard]] ui::Label& orderLabel() const { return *orderLabel_; }
    [[nodiscard]] ui::Label& huodonLB() const { return *huodonLB_; }

private:
    static constexpr double kRowHeight = 45;

    void styleHeader();
    void addMessageButton();
    void makeBadges();
    void presentLogin();
    void showSummary();
    void showLevel(const MyLevelData& level);
    void showAvatar(const std::string& avatar);
    // Row 0's order badge and activity label, in the cell or off it.
    void placeBadges(ui::TableViewCell& cell, bool orderRow);
    void fillPointsDetail(ui::Label& detail) const;
    // Pushed with the tab bar hidden.
    void openHidingTabs(ui::ViewControllerPtr screen);
    [[nodiscard]] const ZQMyScoreData& summary() const { return *myScoreHttp_->resultModel(); }

    std::shared_ptr<ZQMyScoreHttp> myScoreHttp_;
    core::NotificationCenter::Token refreshObserver_ = 0;

    std::weak_ptr<ui::View> headerView_;
    std::weak_ptr<ui::Button> avatarBtn_;
    std::weak_ptr<ui::Button> renzhenBtn_;
    std::weak_ptr<ui::Label> userNameLabel_;
    std::weak_ptr<ui::Label> userCasteLabel_;
    std::weak_ptr<ui::Label> monthEamLabel_;
    std::weak_ptr<ui::Label> monthSetLabel_;
    std::weak_ptr<ui::Label> monthFriendLabel_;
    std::weak_ptr<ui::Label> vipLabel_;
    std::weak_ptr<ui::ImageView> vipImageView_;
    std::weak_ptr<ui::ImageView> vipOneImage_;
    std::weak_ptr<ui::ImageView> vipTwoImage_;
    std::weak_ptr<ui::ImageView> vipThreeImage_;
    std::weak_ptr<ui::ImageView> levelBar_;
    // Row 0's badges, owned here and placed in whichever cell shows row 0.
    std::shared_ptr<ui::Label> orderLabel_;
    std::shared_ptr<ui::Label> huodonLB_;
    // Carries the avatar picture's download to the avatar button.
    std::shared_ptr<ui::ImageView> avatarLoader_;
};
