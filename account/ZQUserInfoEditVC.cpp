/*
 * Shows and edits the member's profile in two sections: five profile rows and one certification
 * row. viewDidLoad creates the three requests and fetches the profile when logged in. A valid
 * answer fills userInfoArray_ and seeds the update request with the current name and gender. Each
 * edit writes into the fetched profile and the update request, refreshes the rows and sends the
 * update. A valid update fetches again and posts "LocalUserInfoRefreshed". The update request
 * keeps every field set so far, so each save resends earlier changes too.
 */
#include "account/ZQUserInfoEditVC.h"

#include "account/ZQAgentAtestVC.h"
#include "account/ZQTextEditVC.h"
#include "account/ZQUserAvatarCell.h"
#include "api/ZQUserInfoAD.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "shell/ZQUtils.h"

namespace {

constexpr const char* kAvatarCell = "Cell";
constexpr const char* kPlainCell = "cell";
constexpr int kMaleButton = 0;
constexpr int kFemaleButton = 1;
const ui::Color kProfileDetail = ui::Color::rgb(103, 103, 103);
const ui::Color kCertificationDetail = ui::Color::rgb(199, 199, 199);
// The titles' order matches the Row enum: kAvatar indexes "头像" (0) and kCity indexes "所在城市" (4).
const std::array<const char*, 5> kTitles = {"头像", "昵称", "性别", "手机号", "所在城市"};

// A profile text as its row shows it: a single blank for an empty one.
std::string rowText(const core::Value& value)
{
    return core::isEmptyValue(value) || value.text().empty() ? " " : value.text();
}

} // namespace

ZQUserInfoEditVC::ZQUserInfoEditVC() = default;

std::string ZQUserInfoEditVC::genderText(const core::Value& gender) { return gender.intValue() == 0 ? "女" : "男"; }

void ZQUserInfoEditVC::viewDidLoad()
{
    ZQBaseTableViewController::viewDidLoad();
    setTitle("我的资料");
    // This screen's Done item reads in English.
    panel_.install(*view(), weak_from_this(), whileAlive(&ZQUserInfoEditVC::dateFinished), "Done");
    setExtraCellLineHidden(*tableView());
    userInofHttp_ = ZQUserInfoHttp::create();
    updateInfoHttp_ = ZQUpdateInfoHttp::create();
    userAvaterHttp_ = ZQUserAvaterHttp::create();
    // The chooser is given this controller and is needed by chooseAvatar, so it must exist before
    // any row is tapped.
    photoChooser_ = std::make_shared<ZQPhotoChooser>(*this);
    // Only the avatar row's cell class is registered; plain rows are made on demand in
    // cellForRowAtIndexPath.
    tableView()->registerCell(kAvatarCell, [] { return std::make_shared<ZQUserAvatarCell>(kAvatarCell); });
    if (auto* navigation = navigationController()) {
        navigation->navigationBar().setTranslucent(false);
    }
    // Without a login no fetch runs, so userInfoArray_ stays empty and section 0 shows its titles
    // with blank details.
    if (ZQUserInfoAD::isLogin()) {
        request();
    }
}

void ZQUserInfoEditVC::viewWillAppear(bool animated)
{
    ZQBaseTableViewController::viewWillAppear(animated);
    // Reloads each time the screen appears, for example on returning from the nickname editor or
    // the attestation screen.
    tableView()->reloadData();
}

void ZQUserInfoEditVC::request()
{
    userInofHttp_->parameter()->setToken(token());
    // On a valid answer the rows are rebuilt, and the update request takes the fetched name and
    // sex, so the next update sends both alongside the changed field.
    send(userInofHttp_, {.valid = [this](ZQUserInfoHttp&) {
             loaduserInfoArray();
             auto& update = *updateInfoHttp_->parameter();
             update.setMemberName(profile().MemberName());
             update.setSex(profile().Gender());
         }});
}

void ZQUserInfoEditVC::requestUpdate()
{
    updateInfoHttp_->parameter()->setToken(token());
    // A valid update fetches the profile again when logged in, then posts the update's result
    // model.
    send(updateInfoHttp_, {.valid = [this](ZQUpdateInfoHttp& answered) {
             if (ZQUserInfoAD::isLogin()) {
                 request();
             }
             postRefreshed(core::Value::model(answered.resultModel()));
         }});
}

void ZQUserInfoEditVC::postRefreshed(const core::Value& object)
{
    core::NotificationCenter::defaultCenter().post("LocalUserInfoRefreshed", object);
}

void ZQUserInfoEditVC::loaduserInfoArray()
{
    const auto& shown = profile();
    // The avatar's text stays empty because its own cell draws the picture. Gender goes through
    // genderText, so an unset gender shows "女".
    userInfoArray_[0] = {"", rowText(shown.MemberName()), genderText(shown.Gender()), rowText(shown.Mobile()),
                         rowText(shown.BaseCity())};
    userInfoArray_[1] = {"实名认证"};
    tableView()->reloadData();
}

int ZQUserInfoEditVC::numberOfSectionsInTableView(ui::TableView&) { return 2; }

int ZQUserInfoEditVC::numberOfRowsInSection(ui::TableView&, int section)
{
    return section == 0 ? static_cast<int>(kTitles.size()) : 1;
}

std::optional<double> ZQUserInfoEditVC::heightForRowAtIndexPath(ui::TableView&, ui::IndexPath path)
{
    // Only the avatar row is 50 points tall; every other row, including the certification row, is
    // 44.
    return path.section == 0 && path.row == kAvatar ? 50 : 44;
}

std::optional<double> ZQUserInfoEditVC::heightForHeaderInSection(ui::TableView&, int) { return 10; }

ui::ViewPtr ZQUserInfoEditVC::viewForHeaderInSection(ui::TableView&, int)
{
    auto band = std::make_shared<ui::View>();
    band->setBackgroundColor(ui::Color::clear());
    return band;
}

ui::TableViewCellPtr ZQUserInfoEditVC::avatarCell(ui::TableView& table)
{
    // No dequeued cell, or one of another class, is replaced by a new avatar cell.
    auto cell = std::dynamic_pointer_cast<ZQUserAvatarCell>(table.dequeueReusableCellWithIdentifier(kAvatarCell));
    if (!cell) {
        cell = std::make_shared<ZQUserAvatarCell>(kAvatarCell);
    }
    cell->setAccessoryType(ui::TableViewCell::Accessory::DisclosureIndicator);
    if (auto* title = cell->titleLabel()) {
        title->setText(kTitles[kAvatar]);
    }
    auto* picture = cell->cellImageView();
    const std::string& avatar = profile().Avatar().text();
    // With no avatar text the picture is not set here; otherwise the address is loaded with
    // "morentouxiang.png" as the placeholder.
    if (picture && !avatar.empty()) {
        picture->setImageURL(ZQUtils::pictureAddress(avatar), ui::Image::named("morentouxiang.png"));
    }
    return cell;
}

ui::TableViewCellPtr ZQUserInfoEditVC::cellForRowAtIndexPath(ui::TableView& table, ui::IndexPath path)
{
    if (path.section == 0 && path.row == kAvatar) {
        return avatarCell(table);
    }
    auto cell = table.dequeueReusableCellWithIdentifier(kPlainCell);
    if (!cell) {
        cell = std::make_shared<ui::TableViewCell>(ui::TableViewCell::Style::Value1, kPlainCell);
    }
    cell->setAccessoryType(ui::TableViewCell::Accessory::DisclosureIndicator);
    const auto row = static_cast<std::size_t>(path.row);
    if (path.section == 0) {
        // at(row) would throw for a row past the five titles, but numberOfRowsInSection gives
        // section 0 exactly five rows.
        cell->textLabel().setText(kTitles.at(row));
        const auto& texts = userInfoArray_[0];
        // Before the first valid fetch the texts are empty, so every detail is blank.
        cell->detailTextLabel().setText(row < texts.size() ? texts[row] : std::string());
        cell->detailTextLabel().setTextColor(kProfileDetail);
        return cell;
    }
    cell->textLabel().setText("实名认证");
    // When certificationText gives no text for the status, the detail repeats "实名认证".
    cell->detailTextLabel().setText(ZQAgentAtestVC::certificationText(profile().Status()).value_or("实名认证"));
    cell->detailTextLabel().setTextColor(kCertificationDetail);
    return cell;
}

void ZQUserInfoEditVC::didSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath path)
{
    table.deselectRowAtIndexPath(path, true);
    if (path.section == 1) {
        openAttestation();
        return;
    }
    // kMobile has no case, so tapping the phone row only deselects it.
    switch (path.row) {
    case kAvatar: chooseAvatar(); break;
    case kNickname: editNickname(); break;
    case kGender: chooseGender(); break;
    case kCity: openCityPicker(); break;
    default: break;
    }
}

void ZQUserInfoEditVC::editNickname()
{
    auto editor = std::make_shared<ZQTextEditVC>();
    editor->setTitleStr("昵称");
    // The block writes the new nickname into both the shown profile and the update request,
    // rebuilds the rows and then saves.
    editor->setBackBlock(core::whileAlive(weak_from_this(), [this](const std::string& nickname) {
        profile().setMemberName(core::Value(nickname));
        updateInfoHttp_->parameter()->setMemberName(core::Value(nickname));
        loaduserInfoArray();
        requestUpdate();
    }));
    pushNewViewController(editor);
}

void ZQUserInfoEditVC::chooseGender()
{
    auto sheet = std::make_shared<ui::ActionSheet>("选择性别", std::weak_ptr<ui::ActionSheetDelegate>(), "取消",
                                                   std::nullopt, std::vector<std::string>{"男", "女"});
    // genderChosen treats index 0 as "男" and 1 as "女" and ignores any other index.
    sheet->setClickHandler(weak_from_this(), [this](ui::ActionSheet&, int index) { genderChosen(index); });
    sheet->showInView(view());
}

void ZQUserInfoEditVC::genderChosen(int index)
{
    if (index != kMaleButton && index != kFemaleButton) {
        return;
    }
    // Male is sent as "1" and female as "0", matching genderText, which reads 0 as "女".
    const core::Value gender(index == kMaleButton ? "1" : "0");
    profile().setGender(gender);
    updateInfoHttp_->parameter()->setSex(gender);
    loaduserInfoArray();
    requestUpdate();
}

void ZQUserInfoEditVC::chooseAvatar()
{
    // Only the second image, the photo to upload, is used; the first is ignored.
    photoChooser_->show(core::whileAlive(weak_from_this(),
                                         [this](const std::shared_ptr<const core::Picture>&,
                                                const std::shared_ptr<core::Photo>& upload) { uploadAvatar(upload); }));
}

void ZQUserInfoEditVC::uploadAvatar(const std::shared_ptr<core::Photo>& photo)
{
    auto& sent = *userAvaterHttp_->parameter();
    sent.setToken(token());
    sent.setAvatar(core::Value::image(photo));
    send(userAvaterHttp_, {.valid = [this](ZQUserAvaterHttp&) {
             // After an upload it posts the update request's current result model, then refetches
             // when logged in.
             postRefreshed(core::Value::model(updateInfoHttp_->resultModel()));
             if (ZQUserInfoAD::isLogin()) {
                 request();
             }
         }});
}

void ZQUserInfoEditVC::openCityPicker()
{
    // The panel spans the table's width, and the picker is tagged kPickerTag.
    panel_.open(*view(), *ctrlView(), tableView()->frame().width(), as<HZAreaPickerDelegate>());
    if (auto* picker = panel_.locatePicker()) {
        picker->setTag(kPickerTag);
    }
}

void ZQUserInfoEditVC::dateFinished()
{
    const auto* picker = panel_.locatePicker();
    // Only an area read from the region database is saved; its ids go out
    // with this update and every later one.
    if (picker && picker->location()) {
        const HZLocation& chosen = *picker->location();
        auto& update = *updateInfoHttp_->parameter();
        update.setHomeProvinceID(core::Value(chosen.provinceID));
        update.setHomeCityID(core::Value(chosen.cityID));
        update.setHomeAreaID(core::Value(chosen.areaID));
        // The city text is rewritten only when all five row texts exist; the ids are saved either
        // way. A state "浙江" and city "杭州" show as "浙江杭州".
        if (userInfoArray_[0].size() == kTitles.size()) {
            userInfoArray_[0][kCity] = chosen.state + chosen.city;
            tableView()->reloadData();
        }
        requestUpdate();
    }
    // The panel closes whether or not an area was chosen.
    clearKeyboard();
}

void ZQUserInfoEditVC::clearKeyboard()
{
    // Closes the area panel before the base clears the keyboard, so every call to clearKeyboard
    // also hides the picker.
    panel_.close(*view(), *ctrlView());
    ZQBaseTableViewController::clearKeyboard();
}

void ZQUserInfoEditVC::openAttestation()
{
    const core::Value& status = profile().Status();
    auto attestation = std::make_shared<ZQAgentAtestVC>();
    const auto state = status.intValue();
    // Statuses 0 and 3 set the agent type to false; any other value sets it to true.
    attestation->setAgentType(state != 0 && state != 3);
    attestation->setDetailText(ZQAgentAtestVC::certificationText(status));
    attestation->hidesBottomBarWhenPushed = true;
    pushNewViewController(attestation);
}
