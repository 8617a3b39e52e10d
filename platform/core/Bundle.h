#pragma once

#include "platform/core/Value.h"

#include <string>

namespace core {

// The app bundle: its information list and its resource folder, and the
// app's documents folder under the home folder.
class Bundle {
public:
    [[nodiscard]] static Bundle& main();

    // "CFBundleShortVersionString" and friends.
    [[nodiscard]] Value objectForInfoDictionaryKey(const std::string& key) const;
    [[nodiscard]] std::string shortVersion() const;
    [[nodiscard]] std::string resourcePath() const;
    // Path of a resource file "name.ext" in the resource folder.
    [[nodiscard]] std::string pathForResource(const std::string& name, const std::string& ext) const;
    [[nodiscard]] std::string documentsPath() const;
    [[nodiscard]] std::string homePath() const;

private:
    DictionaryPtr info_;
    Bundle();
};

} // namespace core
