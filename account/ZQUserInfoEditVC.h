#pragma once

#include "account/HZAreaPickerView.h"
#include "account/ZQAreaPickerPanel.h"
#include "account/ZQPhotoChooser.h"
#include "api/endpoints/ZQUpdateInfoHttp.h"
#include "api/endpoints/ZQUserAvaterHttp.h"
#include "api/endpoints/ZQUserInfoHttp.h"
#include "shell/ZQBaseTableViewController.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

// "我的资料": the member's profile, each change saved at once: the avatar
// (a photo uploaded), the nickname (the one-field editor), the gender (a
// sheet) and the home city (the area picker); the last row shows the
// certification state and opens the agent attestation. Every saved change
// is posted as "LocalUserInfoRefreshed".
class ZQUserInfoEditVC : public ZQBaseTableViewController, public HZAreaPickerDelegate {
public:
    static constexpr int kPickerTag = 2002;

    ZQUserInfoEditVC();
    [[nodiscard]] std::string className() const override { return "ZQUserInfoEditVC"; }

    // "男" for any gender but 0, "女" for 0 (also for none).
    [[nodiscard]] static std::string genderText(const core::Value& gender);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void request();
    void requestUpdate();
    // The row texts from the profile; reloads the table.
    void loaduserInfoArray();
    // The toolbar's "Done": saves the chosen area.
    void dateFinished();
    void clearKeyboard() override;

    [[nodiscard]] int numberOfSectionsInTableView(ui::TableView& table) override;
    [[nodiscard]] int numberOfRowsInSection(ui::TableView& table, int section) override;
    [[nodiscard]] ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView& table, ui::IndexPath path) override;
    [[nodiscard]] std::optional<double> heightForRowAtIndexPath(ui::TableView& table, ui::IndexPath path) override;
    [[nodiscard]] std::optional<double> heightForHeaderInSection(ui::TableView& table, int section) override;
    [[nodiscard]] ui::ViewPtr viewForHeaderInSection(ui::TableView& table, int section) override;
    void didSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath path) override;

    [[nodiscard]] const std::shared_ptr<ZQUserInfoHttp>& userInofHttp() const { return userInofHttp_; }
    [[nodiscard]] const std::shared_ptr<ZQUpdateInfoHttp>& updateInfoHttp() const { return updateInfoHttp_; }
    [[nodiscard]] HZAreaPickerView* locatePicker() const { return panel_.locatePicker(); }

private:
    enum Row { kAvatar, kNickname, kGender, kMobile, kCity };

    [[nodiscard]] ZQUserInfoData& profile() const { return *userInofHttp_->resultModel(); }
    [[nodiscard]] ui::TableViewCellPtr avatarCell(ui::TableView& table);
    void editNickname();
    void chooseGender();
    void genderChosen(int index);
    void chooseAvatar();
    void uploadAvatar(const std::shared_ptr<core::Photo>& photo);
    void openCityPicker();
    void openAttestation();
    static void postRefreshed(const core::Value& object);

    std::shared_ptr<ZQUserInfoHttp> userInofHttp_;
    std::shared_ptr<ZQUpdateInfoHttp> updateInfoHttp_;
    std::shared_ptr<ZQUserAvaterHttp> userAvaterHttp_;
    std::array<std::vector<std::string>, 2> userInfoArray_;
    ZQAreaPickerPanel panel_;
    std::shared_ptr<ZQPhotoChooser> photoChooser_;
};
