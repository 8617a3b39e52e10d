#pragma once

#include "platform/core/Value.h"

#include <memory>
#include <string>

namespace core {

// The user-defaults store: property-list values under text keys, kept in
// one file under the app's home folder and read back on the next start.
// Every change is written through at once. A damaged file, or one refused
// unread (no regular file, or larger than kPropertyListFileLimit), is set
// aside under a name no earlier one holds (core::setAside) and the store
// starts empty; one that cannot be set aside is left as it is and never
// written over: the store starts empty and keeps its changes in memory.
class UserDefaults {
public:
    explicit UserDefaults(std::string homeFolder);

    // The store of the current home folder (Settings::current()).
    [[nodiscard]] static UserDefaults& standard();
    // Forgets the shared store so the next standard() reads the file again.
    static void resetStandard();

    [[nodiscard]] Value objectForKey(const std::string& key) const;
    // The text under the key, or nothing.
    [[nodiscard]] std::optional<std::string> stringForKey(const std::string& key) const;
    // NO when absent; a number or a text such as "1"/"YES" as the platform reads it.
    [[nodiscard]] bool boolForKey(const std::string& key) const;
    // Sets the value; an unset or null value leaves the key as it is.
    void setObject(const Value& value, const std::string& key);
    void setBool(bool value, const std::string& key);
    void removeObjectForKey(const std::string& key);
    // Writes the file now; false when it could not be written, or is not
    // written as a stored file that could not be set aside holds its place.
    bool synchronize();

    [[nodiscard]] const std::string& filePath() const { return path_; }

private:
    void load();

    std::string path_;
    DictionaryPtr values_;
    bool keepsFile_ = true;
};

} // namespace core
