#pragma once

#include "platform/core/Value.h"

#include <cstdint>
#include <memory>

class ZQIndexScoreData;

// The logged-in member's session and the few values that outlive it. Most
// setters write through to the user defaults at once, so a session
// survives a restart; the rest only set the field.
class ZQUserInfoAD {
public:
    [[nodiscard]] static ZQUserInfoAD& defaultUserInfoAD();
    // Forgets the shared store; the next use reads the user defaults again
    // (a restart of the app, for tests).
    static void resetShared();

    // Someone is logged in: the token is not empty.
    [[nodiscard]] static bool isLogin();
    // Presents the login screen when nobody is logged in.
    static void userRelogin();
    // Ends the session.
    static void clearTokenAndUID();
    void clearUserInfo();
    [[nodiscard]] static bool gotPossition();
    void showAccountAlert();
    void alertViewClickedButtonAtIndex(int buttonIndex);

    [[nodiscard]] bool isAgent() const { return isAgent_; }
    void setIsAgent(bool value);
    [[nodiscard]] bool isShare() const { return isShare_; }
    void setIsShare(bool value);
    [[nodiscard]] std::int32_t alertCount() const { return alertCount_; }
    void setAlertCount(std::int32_t value) { alertCount_ = value; }

    [[nodiscard]] const core::Value& userZQID() const { return userZQID_; }
    void setUserZQID(core::Value value);
    [[nodiscard]] const core::Value& userZQToken() const { return userZQToken_; }
    void setUserZQToken(core::Value value);
    [[nodiscard]] const core::Value& MemberID() const { return MemberID_; }
    void setMemberID(core::Value value);
    [[nodiscard]] const core::Value& userZQPhone() const { return userZQPhone_; }
    void setUserZQPhone(core::Value value);
    [[nodiscard]] const core::Value& userCityID() const { return userCityID_; }
    void setUserCityID(core::Value value);
    [[nodiscard]] const core::Value& userCityName() const { return userCityName_; }
    void setUserCityName(core::Value value);
    [[nodiscard]] const core::Value& userCheck() const { return userCheck_; }
    void setUserZQCheck(core::Value value);
    void setUserCheck(core::Value value) { userCheck_ = std::move(value); }
    [[nodiscard]] const core::Value& userChecked() const { return userChecked_; }
    void setUserChecked(core::Value value);
    [[nodiscard]] const core::Value& activityUrl() const { return activityUrl_; }
    void setActivityUrl(core::Value value);
    // The workbench figures, kept as a copy of the answer object.
    [[nodiscard]] const std::shared_ptr<ZQIndexScoreData>& indexScoreData() const { return indexScoreData_; }
    void setIndexScoreData(const std::shared_ptr<ZQIndexScoreData>& data);
    void setUserIndexScore(const std::shared_ptr<ZQIndexScoreData>& data);
    [[nodiscard]] const core::Value& userZQCarRepoID() const { return userZQCarRepoID_; }
    void setUserZQCarRepoID(core::Value value);
    [[nodiscard]] const core::Value& userZQPlateNumber() const { return userZQPlateNumber_; }
    void setUserZQPlateNumber(core::Value value);
    [[nodiscard]] const core::Value& deviceToken() const { return deviceToken_; }
    void setDeviceToken(core::Value value);
    [[nodiscard]] const core::Value& bPushUserid() const { return bPushUserid_; }
    void setBPushUserid(core::Value value);
    [[nodiscard]] const core::Value& bPushChannelid() const { return bPushChannelid_; }
    void setBPushChannelid(core::Value value);
    [[nodiscard]] const core::Value& devicePossion() const { return devicePossion_; }
    void setDevicePossion(core::Value value) { devicePossion_ = std::move(value); }
    [[nodiscard]] const core::Value& deviceCity() const { return deviceCity_; }
    void setDeviceCity(core::Value value) { deviceCity_ = std::move(value); }
    [[nodiscard]] const core::Value& localCityName() const { return localCityName_; }
    void setLocalCityName(core::Value value);
    [[nodiscard]] const core::Value& localCityID() const { return localCityID_; }
    void setLocalCityID(core::Value value);

private:
    ZQUserInfoAD();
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
