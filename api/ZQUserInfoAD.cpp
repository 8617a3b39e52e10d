#include "api/ZQUserInfoAD.h"

#include "api/ZQAppHooks.h"
#include "api/endpoints/ZQIndexScoreHttp.h"
#include "platform/core/Log.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/UserDefaults.h"

#include <mutex>

namespace {

std::unique_ptr<ZQUserInfoAD>& sharedSlot()
{
    static std::unique_ptr<ZQUserInfoAD> slot;
    return slot;
}

std::mutex& sharedMutex()
{
    static std::mutex m;
    return m;
}

core::UserDefaults& defaults() { return core::UserDefaults::standard(); }

// Stores the value under the key and writes the store; storing nothing
// removes the key.
void store(const core::Value& value, const std::string& key)
{
    if (value.isUnset() || value.isNull()) {
        defaults().removeObjectForKey(key);
        return;
    }
    defaults().setObject(value, key);
}

core::Value stored(const std::string& key) { return defaults().objectForKey(key); }

} // namespace

ZQUserInfoAD::ZQUserInfoAD() = default;

ZQUserInfoAD& ZQUserInfoAD::defaultUserInfoAD()
{
    std::lock_guard lock(sharedMutex());
    auto& slot = sharedSlot();
    if (!slot) {
        slot.reset(new ZQUserInfoAD());
        slot->readBack();
    }
    return *slot;
}

void ZQUserInfoAD::resetShared()
{
    std::lock_guard lock(sharedMutex());
    sharedSlot().reset();
}

void ZQUserInfoAD::readBack()
{
    alertCount_ = 1;
    setIsAgent(defaults().boolForKey("isAgent"));
    setIsShare(defaults().boolForKey("isShare"));
    setUserZQID(stored("ZQUserID"));
    setUserCheck(stored("ZQuserCheck"));
    setUserChecked(stored("UserCheck"));
    const core::Value score = stored("indexScore");
    if (score.isDictionary()) {
        auto data = ZQIndexScoreData::create();
        data->setModelFromValue(score);
        setIndexScoreData(data);
    }
    setUserZQToken(stored("ZQUserToken"));
    setUserZQPhone(stored("ZQUserPhone"));
    setUserCityID(stored("ZQCityID"));
    setUserCityName(stored("ZQCityName"));
    setUserZQCarRepoID(stored("ZQCarRepoID"));
    setUserZQPlateNumber(stored("UserDefaultCarPlateNumber"));
    setLocalCityID(stored("localcityid"));
    setLocalCityName(stored("localcityname"));
    setActivityUrl(stored("ZQActivityUrl"));
}

bool ZQUserInfoAD::isLogin() { return !core::isEmptyValue(defaultUserInfoAD().userZQToken()); }

void ZQUserInfoAD::userRelogin()
{
    if (isLogin()) {
        return;
    }
    if (auto& present = ZQAppHooks::current().presentLogin) {
        present();
    }
}

void ZQUserInfoAD::clearUserInfo()
{
    setUserZQID({});
    setUserZQToken({});
    setUserZQPhone({});
    setUserCityID({});
    setUserCityName({});
    setUserZQCarRepoID({});
    setUserZQPlateNumber({});
    setActivityUrl({});
    setUserChecked({});
    setIsAgent(false);
    setIsShare(false);
}

void ZQUserInfoAD::clearTokenAndUID()
{
    auto& store = defaultUserInfoAD();
    store.clearUserInfo();
    for (const char* key : {"ZQUserID", "ZQUserToken", "ZQuserCheck", "indexScore", "ZQUserPhone", "ZQCityID",
                            "ZQCityName", "ZQCarRepoID", "UserCheck", "MemberID", "ZQActivityUrl"}) {
        defaults().removeObjectForKey(key);
    }
    defaults().synchronize();
    // The next member in the same run must not see this member's figures.
    store.MemberID_ = core::Value();
    store.userCheck_ = core::Value();
    store.indexScoreData_.reset();
}

bool ZQUserInfoAD::gotPossition() { return defaults().boolForKey("hasGotLocation"); }

void ZQUserInfoAD::showAccountAlert()
{
    clearTokenAndUID();
    if (alertCount_ == 0) {
        return;
    }
    alertCount_ = 0;
    if (auto& show = ZQAppHooks::current().showAlert) {
        show("提示", "您的佩柯洛账号已在其他设备上登录，请确保账号安全。", {"确定"},
             [](int index) { ZQUserInfoAD::defaultUserInfoAD().alertViewClickedButtonAtIndex(index); });
    }
}

void ZQUserInfoAD::alertViewClickedButtonAtIndex(int)
{
    alertCount_ = 1;
    core::NotificationCenter::defaultCenter().post("yanzhengshixiao");
}

void ZQUserInfoAD::setIsAgent(bool value)
{
    isAgent_ = value;
    defaults().setBool(value, "isAgent");
}

void ZQUserInfoAD::setIsShare(bool value)
{
    isShare_ = value;
    defaults().setBool(value, "isShare");
}

void ZQUserInfoAD::setUserZQToken(core::Value value)
{
    if (userZQToken_.isText() && !userZQToken_.text().empty()) {
        core::Log::removeSecret(userZQToken_.text());
    }
    userZQToken_ = std::move(value);
    if (userZQToken_.isText()) {
        core::Log::addSecret(userZQToken_.text());
    }
    store(userZQToken_, "ZQUserToken");
}

void ZQUserInfoAD::setIndexScoreData(const std::shared_ptr<ZQIndexScoreData>& data)
{
    indexScoreData_ = data ? std::static_pointer_cast<ZQIndexScoreData>(data->copy()) : nullptr;
}

void ZQUserInfoAD::setUserIndexScore(const std::shared_ptr<ZQIndexScoreData>& data)
{
    setIndexScoreData(data);
    store(indexScoreData_ ? core::Value(indexScoreData_->convertToDictionary()) : core::Value(), "indexScore");
}

// The plain write-through setters: set the field, store it under its key.
#define ZQ_WRITE_THROUGH(setter, member, key)        \
    void ZQUserInfoAD::setter(core::Value value)     \
    {                                                \
        member = std::move(value);                   \
        store(member, key);                          \
    }

ZQ_WRITE_THROUGH(setUserZQID, userZQID_, "ZQUserID")
ZQ_WRITE_THROUGH(setMemberID, MemberID_, "MemberID")
ZQ_WRITE_THROUGH(setUserZQPhone, userZQPhone_, "ZQUserPhone")
ZQ_WRITE_THROUGH(setUserCityID, userCityID_, "ZQCityID")
ZQ_WRITE_THROUGH(setUserCityName, userCityName_, "ZQCityName")
ZQ_WRITE_THROUGH(setUserZQCheck, userCheck_, "ZQuserCheck")
ZQ_WRITE_THROUGH(setUserChecked, userChecked_, "UserCheck")
ZQ_WRITE_THROUGH(setActivityUrl, activityUrl_, "ZQActivityUrl")
ZQ_WRITE_THROUGH(setUserZQCarRepoID, userZQCarRepoID_, "ZQCarRepoID")
ZQ_WRITE_THROUGH(setUserZQPlateNumber, userZQPlateNumber_, "UserDefaultCarPlateNumber")
ZQ_WRITE_THROUGH(setDeviceToken, deviceToken_, "deviceTokenID")
ZQ_WRITE_THROUGH(setBPushUserid, bPushUserid_, "BPushUserID")
ZQ_WRITE_THROUGH(setBPushChannelid, bPushChannelid_, "BPushChannelID")
ZQ_WRITE_THROUGH(setLocalCityName, localCityName_, "localcityname")
ZQ_WRITE_THROUGH(setLocalCityID, localCityID_, "localcityid")

#undef ZQ_WRITE_THROUGH
