/*
 * Keeps the user-defaults dictionary in one property-list file under the home folder. Construction
 * reads the file. Every set or removal that changes something writes the whole dictionary back at
 * once through `synchronize`. One store per process is created lazily by `standard` and dropped by
 * `resetStandard`. A file that cannot be read as a dictionary is set aside. If it cannot be set
 * aside, `keepsFile_` turns off writing for the life of the store.
 */
#include "platform/core/UserDefaults.h"

#include "platform/core/Log.h"
#include "platform/core/PropertyList.h"
#include "platform/core/Settings.h"

#include <memory>

namespace core {

namespace {

std::unique_ptr<UserDefaults>& standardSlot()
{
    // `resetStandard` destroys this object, so a reference returned by an earlier `standard` must
    // not be used after it.
    static std::unique_ptr<UserDefaults> slot;
    return slot;
}

} // namespace

UserDefaults::UserDefaults(std::string homeFolder)
    : path_(std::move(homeFolder) + "/Library/Preferences/zentivo.plist"), values_(makeDictionary())
{
    load();
}

UserDefaults& UserDefaults::standard()
{
    auto& slot = standardSlot();
    if (!slot) {
        slot = std::make_unique<UserDefaults>(Settings::current().resolvedHomeFolder());
    }
    return *slot;
}

void UserDefaults::resetStandard() { standardSlot().reset(); }

void UserDefaults::load()
{
    removeInterruptedWrites(path_);
    std::string refusal;
    auto contents = readFile(path_, &refusal);
    // A read that yields nothing and gives no reason leaves the store empty and still writable, so
    // the first change creates the file.
    if (!contents && refusal.empty()) {
        return;
    }
    if (contents) {
        auto values = readPropertyList(*contents);
        // The top level must be a dictionary; an array or unreadable contents fall through to
        // setting the file aside.
        if (values && values->isDictionary()) {
            values_ = values->dictionary();
            return;
        }
    }
    // Keep the file for inspection, unread if it was refused (a folder, a
    // named pipe, a device, one too large), under a name no earlier one
    // holds, and start with an empty store. One that cannot be moved is
    // never written over: the store then keeps its values in memory only.
    const std::string what = contents ? "damaged" : "refused (" + refusal + ")";
    std::string why;
    // `setAside` returns the new name on success and otherwise fills `why`.
    if (const auto aside = setAside(path_, why)) {
        Log::line("user defaults: the stored file is " + what + "; set aside as " + *aside + ", starting empty");
        return;
    }
    // With this off, `synchronize` returns false without writing, so the unmovable file is never
    // replaced.
    keepsFile_ = false;
    Log::line("user defaults: the stored file is " + what + "; it cannot be set aside (" + why +
              "), so it is left as it is and not written: starting empty, keeping changes in memory only");
}

Value UserDefaults::objectForKey(const std::string& key) const { return values_->get(key); }

std::optional<std::string> UserDefaults::stringForKey(const std::string& key) const
{
    const Value& value = values_->get(key);
    if (value.isText()) {
        return value.text();
    }
    if (value.isNumber()) {
        return value.stringValue();
    }
    return std::nullopt;
}

bool UserDefaults::boolForKey(const std::string& key) const
{
    const Value& value = values_->get(key);
    if (value.isNumber()) {
        return value.boolean();
    }
    if (value.isText()) {
        const auto& t = value.text();
        // Besides the three spellings, any text whose `intValue` is nonzero is true, such as "1".
        return t == "YES" || t == "yes" || t == "true" || value.intValue() != 0;
    }
    return false;
}

void UserDefaults::setObject(const Value& value, const std::string& key)
{
    // An unset or null value is ignored instead of removing the key; `removeObjectForKey` is the
    // way to delete.
    if (value.isUnset() || value.isNull()) {
        return;
    }
    if (!isPropertyListValue(value)) {
        Log::line("user defaults: value for '" + key + "' is not a property-list value; not stored");
        return;
    }
    values_->set(key, value);
    synchronize();
}

void UserDefaults::setBool(bool value, const std::string& key) { setObject(Value(value), key); }

void UserDefaults::removeObjectForKey(const std::string& key)
{
    // Removing an absent key returns early, so it never writes the file.
    if (!values_->contains(key)) {
        return;
    }
    values_->remove(key);
    synchronize();
}

// A store that has stopped writing its file short-circuits to false before anything is written.
bool UserDefaults::synchronize() { return keepsFile_ && writeFileAtomically(path_, writePropertyList(Value(values_))); }

} // namespace core
