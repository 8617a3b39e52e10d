#pragma once

#include "platform/core/Value.h"

#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

class ZQIndexScoreData;

// The logged-in member's session and the few values that outlive it. Most
// setters write through to the user defaults at once, so a session
// survives a restart; the rest only set the field. One table in the source
// says, for every stored field, its key, whether it is read back when the
// store is made and what a logout does to it.
//
// The store belongs to the main run loop: it is made, read and written
// there only, like every screen that uses it.
class ZQUserInfoAD {
public:
    ZQUserInfoAD(const ZQUserInfoAD&) = delete;
    ZQUserInfoAD& operator=(const ZQUserInfoAD&) = delete;

    // The one store, made (from the user defaults) on the first call.
    [[nodiscard]] static ZQUserInfoAD& defaultUserInfoAD();
    // Forgets the shared store; the next use reads the user defaults again
    // (a restart of the app, for tests).
    static void resetShared();

    // Someone is logged in: the token is not empty.
    [[nodiscard]] static bool isLogin();
    // Presents the login screen when nobody is logged in.
    static void userRelogin();
    // Ends the session: empties the member's fields, then forgets the rest
    // of the session (fields and keys).
    static void clearTokenAndUID();
    // Empties the member's fields (the flags become NO), stored as such.
    void clearUserInfo();
    [[nodiscard]] static bool gotPossition();
    void showAccountAlert();
    void alertViewClickedButtonAtIndex(int buttonIndex);

    [[nodiscard]] bool isAgent() const { return isAgent_; }
    void setIsAgent(bool value) { writeThrough(&ZQUserInfoAD::isAgent_, core::Value(value)); }
    [[nodiscard]] bool isShare() const { return isShare_; }
    void setIsShare(bool value) { writeThrough(&ZQUserInfoAD::isShare_, core::Value(value)); }
    [[nodiscard]] std::int32_t alertCount() const { return alertCount_; }
    void setAlertCount(std::int32_t value) { alertCount_ = value; }

    [[nodiscard]] const core::Value& userZQID() const { return userZQID_; }
    void setUserZQID(core::Value value) { writeThrough(&ZQUserInfoAD::userZQID_, std::move(value)); }
    [[nodiscard]] const core::Value& userZQToken() const { return userZQToken_; }
    void setUserZQToken(core::Value value) { writeThrough(&ZQUserInfoAD::userZQToken_, std::move(value)); }
    [[nodiscard]] const core::Value& MemberID() const { return MemberID_; }
    void setMemberID(core::Value value) { writeThrough(&ZQUserInfoAD::MemberID_, std::move(value)); }
    [[nodiscard]] const core::Value& userZQPhone() const { return userZQPhone_; }
    void setUserZQPhone(core::Value value) { writeThrough(&ZQUserInfoAD::userZQPhone_, std::move(value)); }
    [[nodiscard]] const core::Value& userCityID() const { return userCityID_; }
    void setUserCityID(core::Value value) { writeThrough(&ZQUserInfoAD::userCityID_, std::move(value)); }
    [[nodiscard]] const core::Value& userCityName() const { return userCityName_; }
    void setUserCityName(core::Value value) { writeThrough(&ZQUserInfoAD::userCityName_, std::move(value)); }
    [[nodiscard]] const core::Value& userCheck() const { return userCheck_; }
    void setUserZQCheck(core::Value value) { writeThrough(&ZQUserInfoAD::userCheck_, std::move(value)); }
    void setUserCheck(core::Value value) { userCheck_ = std::move(value); }
    [[nodiscard]] const core::Value& userChecked() const { return userChecked_; }
    void setUserChecked(core::Value value) { writeThrough(&ZQUserInfoAD::userChecked_, std::move(value)); }
    [[nodiscard]] const core::Value& activityUrl() const { return activityUrl_; }
    void setActivityUrl(core::Value value) { writeThrough(&ZQUserInfoAD::activityUrl_, std::move(value)); }
    // The workbench figures, kept as a copy of the answer object; stored as
    // its dictionary by the write-through setUserIndexScore.
    [[nodiscard]] const std::shared_ptr<ZQIndexScoreData>& indexScoreData() const { return indexScoreData_; }
    void setIndexScoreData(const std::shared_ptr<ZQIndexScoreData>& data);
    void setUserIndexScore(const std::shared_ptr<ZQIndexScoreData>& data);
    [[nodiscard]] const core::Value& userZQCarRepoID() const { return userZQCarRepoID_; }
    void setUserZQCarRepoID(core::Value value) { writeThrough(&ZQUserInfoAD::userZQCarRepoID_, std::move(value)); }
    [[nodiscard]] const core::Value& userZQPlateNumber() const { return userZQPlateNumber_; }
    void setUserZQPlateNumber(core::Value value) { writeThrough(&ZQUserInfoAD::userZQPlateNumber_, std::move(value)); }
    [[nodiscard]] const core::Value& deviceToken() const { return deviceToken_; }
    void setDeviceToken(core::Value value) { writeThrough(&ZQUserInfoAD::deviceToken_, std::move(value)); }
    [[nodiscard]] const core::Value& bPushUserid() const { return bPushUserid_; }
    void setBPushUserid(core::Value value) { writeThrough(&ZQUserInfoAD::bPushUserid_, std::move(value)); }
    [[nodiscard]] const core::Value& bPushChannelid() const { return bPushChannelid_; }
    void setBPushChannelid(core::Value value) { writeThrough(&ZQUserInfoAD::bPushChannelid_, std::move(value)); }
    [[nodiscard]] const core::Value& devicePossion() const { return devicePossion_; }
    void setDevicePossion(core::Value value) { devicePossion_ = std::move(value); }
    [[nodiscard]] const core::Value& deviceCity() const { return deviceCity_; }
    void setDeviceCity(core::Value value) { deviceCity_ = std::move(value); }
    [[nodiscard]] const core::Value& localCityName() const { return localCityName_; }
    void setLocalCityName(core::Value value) { writeThrough(&ZQUserInfoAD::localCityName_, std::move(value)); }
    [[nodiscard]] const core::Value& localCityID() const { return localCityID_; }
    void setLocalCityID(core::Value value) { writeThrough(&ZQUserInfoAD::localCityID_, std::move(value)); }

private:
    // A stored field's member: a text, a flag or the workbench figures.
    using TextMember = core::Value ZQUserInfoAD::*;
    using FlagMember = bool ZQUserInfoAD::*;
    using FiguresMember = std::shared_ptr<ZQIndexScoreData> ZQUserInfoAD::*;
    using Member = std::variant<TextMember, FlagMember, FiguresMember>;
    // What a logout does to a stored field.
    enum class OnLogout;
    struct StoredField;

    ZQUserInfoAD() = default;
    [[nodiscard]] static const std::vector<StoredField>& storedFields();
    [[nodiscard]] static const StoredField& storedField(const Member& member);

    // Sets the member from a value in its stored form (a text, a boolean,
    // the figures' dictionary; unset for nothing), then stores it.
    void writeThrough(const Member& member, const core::Value& value);
    // Sets the member from a value in its stored form, without storing it.
    void assign(const StoredField& field, const core::Value& value);
    // Stores the member's value under its key; nothing removes the key.
    void store(const StoredField& field) const;
    [[nodiscard]] core::Value storedForm(const Member& member) const;
    void readBack();

    bool isAgent_ = false;
    bool isShare_ = false;
    std::int32_t alertCount_ = 1;
    core::Value userZQID_;
    core::Value userZQToken_;
    core::Value MemberID_;
    core::Value userZQPhone_;
    core::Value userCityID_;
    core::Value userCityName_;
    core::Value userCheck_;
    core::Value userChecked_;
    core::Value activityUrl_;
    std::shared_ptr<ZQIndexScoreData> indexScoreData_;
    core::Value userZQCarRepoID_;
    core::Value userZQPlateNumber_;
    core::Value deviceToken_;
    core::Value bPushUserid_;
    core::Value bPushChannelid_;
    core::Value devicePossion_;
    core::Value deviceCity_;
    core::Value localCityName_;
    core::Value localCityID_;
};
