/*
 * Keeps the logged-in member's session in one store, made on first use and mirrored field by field
 * into the standard user defaults. One table gives each stored member its key, whether readBack
 * loads it when the store is made, and what a logout does to it. writeThrough sets a member
 * through assign and then writes it with store, so memory and the defaults agree after each
 * write-through setter. A member is one of three pointer kinds (text, flag or workbench figures),
 * and assign and storedForm branch on that kind. Logout walks the same table, and the account
 * alert clears the session before it shows.
 */
#include "api/ZQUserInfoAD.h"

#include "api/ZQAppHooks.h"
#include "api/ZQIndexScoreData.h"
#include "platform/core/Log.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/UserDefaults.h"

#include <cstdlib>

namespace {

// Holds the shared store. It is empty until defaultUserInfoAD first runs, and empty again after
// resetShared.
std::unique_ptr<ZQUserInfoAD>& sharedSlot()
{
    static std::unique_ptr<ZQUserInfoAD> slot;
    return slot;
}

core::UserDefaults& defaults() { return core::UserDefaults::standard(); }

} // namespace

// Only clearUserInfo (Emptied rows) and clearTokenAndUID (Forgotten rows) read this, so neither of
// them touches a Kept row.
enum class ZQUserInfoAD::OnLogout {
    Kept,      // outlives the session
    Emptied,   // emptied by clearUserInfo (a flag becomes NO, and is stored so)
    Forgotten, // emptied, its key removed, by clearTokenAndUID after clearUserInfo
};

// One row of the table. The member pointer's kind decides how assign and storedForm treat it, and
// key is the user defaults key it is stored under.
struct ZQUserInfoAD::StoredField {
    Member member;
    const char* key;
    // Read back when the store is made (and stored again).
    bool readBack;
    OnLogout logout;
    // Kept out of the log.
    bool secret = false;
};

// readBack looks values up by these keys, so renaming a key leaves the value stored under the old
// key unread. devicePossion_, deviceCity_ and alertCount_ have no row and are never stored.
const std::vector<ZQUserInfoAD::StoredField>& ZQUserInfoAD::storedFields()
{
    using S = ZQUserInfoAD;
    using enum OnLogout;
    static const std::vector<StoredField> fields = {
        {&S::isAgent_, "isAgent", true, Emptied},
        {&S::isShare_, "isShare", true, Emptied},
        {&S::userZQID_, "ZQUserID", true, Emptied},
        {&S::userZQToken_, "ZQUserToken", true, Emptied, true},
        {&S::MemberID_, "MemberID", false, Forgotten},
        {&S::userZQPhone_, "ZQUserPhone", true, Emptied},
        {&S::userCityID_, "ZQCityID", true, Emptied},
        {&S::userCityName_, "ZQCityName", true, Emptied},
        {&S::userCheck_, "ZQuserCheck", true, Forgotten},
        {&S::userChecked_, "UserCheck", true, Emptied},
        {&S::activityUrl_, "ZQActivityUrl", true, Emptied},
        {&S::indexScoreData_, "indexScore", true, Forgotten},
        {&S::userZQCarRepoID_, "ZQCarRepoID", true, Emptied},
        {&S::userZQPlateNumber_, "UserDefaultCarPlateNumber", true, Emptied},
        {&S::deviceToken_, "deviceTokenID", false, Kept},
        {&S::bPushUserid_, "BPushUserID", false, Kept},
        {&S::bPushChannelid_, "BPushChannelID", false, Kept},
        {&S::localCityName_, "localcityname", true, Kept},
        {&S::localCityID_, "localcityid", true, Kept},
    };
    return fields;
}

// A linear search by member pointer; the first row that names the member wins.
const ZQUserInfoAD::StoredField& ZQUserInfoAD::storedField(const Member& member)
{
    for (const auto& field : storedFields()) {
        if (field.member == member) {
            return field;
        }
    }
    // Every setter names a member of the table.
    std::abort();
}

// The store is built with reset(new ...) because the constructor is private, which rules out
// make_unique.
ZQUserInfoAD& ZQUserInfoAD::defaultUserInfoAD()
{
    auto& slot = sharedSlot();
    if (!slot) {
        slot.reset(new ZQUserInfoAD());
        slot->readBack();
    }
    return *slot;
}

void ZQUserInfoAD::resetShared() { sharedSlot().reset(); }

// Each row marked readBack goes through writeThrough, so the value read is also stored again. For
// example, a figures value that is not a dictionary leaves the member null and removes the
// indexScore key. Unmarked rows such as MemberID and deviceToken start empty in memory, though
// their keys stay stored.
void ZQUserInfoAD::readBack()
{
    // Re-arms the account alert for the new store.
    alertCount_ = 1;
    for (const auto& field : storedFields()) {
        if (!field.readBack) {
            continue;
        }
        // A flag reads NO when absent, and texts such as "YES" as the platform does.
        const bool isFlag = std::holds_alternative<FlagMember>(field.member);
        writeThrough(field.member,
                     isFlag ? core::Value(defaults().boolForKey(field.key)) : defaults().objectForKey(field.key));
    }
}

void ZQUserInfoAD::writeThrough(const Member& member, const core::Value& value)
{
    const auto& field = storedField(member);
    assign(field, value);
    store(field);
}

// Figures are rebuilt: a dictionary fills a new ZQIndexScoreData, and anything else leaves the
// member null. For the secret token, the old non-empty text is taken out of the log's secrets
// before the new text is added, so the log hides the current token.
void ZQUserInfoAD::assign(const StoredField& field, const core::Value& value)
{
    if (const auto* flag = std::get_if<FlagMember>(&field.member)) {
        this->*(*flag) = value.boolean();
        return;
    }
    if (const auto* figures = std::get_if<FiguresMember>(&field.member)) {
        this->*(*figures) = nullptr;
        if (value.isDictionary()) {
            auto data = ZQIndexScoreData::create();
            data->setModelFromValue(value);
            this->*(*figures) = std::move(data);
        }
        return;
    }
    core::Value& text = this->*std::get<TextMember>(field.member);
    if (field.secret && text.isText() && !text.text().empty()) {
        core::Log::removeSecret(text.text());
    }
    text = value;
    if (field.secret && text.isText()) {
        core::Log::addSecret(text.text());
    }
}

// A flag always has a stored form, so its key stays and holds NO after a logout. Null figures, or
// an unset or null text, remove the key.
void ZQUserInfoAD::store(const StoredField& field) const
{
    const core::Value value = storedForm(field.member);
    if (value.isUnset() || value.isNull()) {
        defaults().removeObjectForKey(field.key);
        return;
    }
    defaults().setObject(value, field.key);
}

core::Value ZQUserInfoAD::storedForm(const Member& member) const
{
    if (const auto* flag = std::get_if<FlagMember>(&member)) {
        return core::Value(this->*(*flag));
    }
    if (const auto* figures = std::get_if<FiguresMember>(&member)) {
        const auto& data = this->*(*figures);
        return data ? core::Value(data->convertToDictionary()) : core::Value();
    }
    return this->*std::get<TextMember>(member);
}

// Reads the shared store's token.
bool ZQUserInfoAD::isLogin() { return !core::isEmptyValue(defaultUserInfoAD().userZQToken()); }

// Returns early for a logged-in member, and shows the login screen only when the app has set the
// presentLogin hook.
void ZQUserInfoAD::userRelogin()
{
    if (isLogin()) {
        return;
    }
    if (auto& present = ZQAppHooks::current().presentLogin) {
        present();
    }
}

// Texts and figures become unset and lose their key; flags become false and stay stored as false.
void ZQUserInfoAD::clearUserInfo()
{
    for (const auto& field : storedFields()) {
        if (field.logout == OnLogout::Emptied) {
            writeThrough(field.member, core::Value());
        }
    }
}

// Works on the shared store: Emptied rows first, then Forgotten rows. Kept rows, the device token,
// push IDs and local city, survive.
void ZQUserInfoAD::clearTokenAndUID()
{
    auto& store = defaultUserInfoAD();
    store.clearUserInfo();
    // Forgotten in memory too: the next member in the same run must not see
    // this member's figures.
    for (const auto& field : storedFields()) {
        if (field.logout == OnLogout::Forgotten) {
            store.writeThrough(field.member, core::Value());
        }
    }
}

// Read straight from the user defaults under hasGotLocation; this store never writes that key.
bool ZQUserInfoAD::gotPossition() { return defaults().boolForKey("hasGotLocation"); }

// The session is cleared on every call. An alertCount_ of 0 means an alert is already up, so a
// repeated call only clears. The button callback reaches the shared store, which re-arms the
// count.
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

// Every button re-arms the alert and posts the yanzhengshixiao notification; the index is ignored.
void ZQUserInfoAD::alertViewClickedButtonAtIndex(int)
{
    alertCount_ = 1;
    core::NotificationCenter::defaultCenter().post("yanzhengshixiao");
}

// Keeps a copy, so later changes to the caller's object don't reach the store. This setter does
// not write the user defaults.
void ZQUserInfoAD::setIndexScoreData(const std::shared_ptr<ZQIndexScoreData>& data)
{
    indexScoreData_ = data ? std::static_pointer_cast<ZQIndexScoreData>(data->copy()) : nullptr;
}

void ZQUserInfoAD::setUserIndexScore(const std::shared_ptr<ZQIndexScoreData>& data)
{
    setIndexScoreData(data);
    // Writes the copy's dictionary under the indexScore key.
    store(storedField(&ZQUserInfoAD::indexScoreData_));
}
