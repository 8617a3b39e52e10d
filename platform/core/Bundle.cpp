/*
 * Holds a fixed information dictionary built in the constructor and answers paths from the current
 * Settings' resolved folders.
 */
#include "platform/core/Bundle.h"

#include "platform/core/Settings.h"

namespace core {

Bundle::Bundle()
    : info_(makeDictionary({
        {"CFBundleName", Value("Zentivo")},
        {"CFBundleDisplayName", Value("途沃车险")},
        {"CFBundleIdentifier", Value("com.zentivo.insurance")},
        {"CFBundleShortVersionString", Value("1.0.0")},
        {"CFBundleVersion", Value("1")},
    }))
{
}

Bundle& Bundle::main()
{
    // One instance, created on first use.
    static Bundle bundle;
    return bundle;
}

Value Bundle::objectForInfoDictionaryKey(const std::string& key) const { return info_->get(key); }

std::string Bundle::shortVersion() const { return info_->get("CFBundleShortVersionString").text(); }

std::string Bundle::resourcePath() const { return Settings::current().resolvedResourceFolder(); }

std::string Bundle::pathForResource(const std::string& name, const std::string& ext) const
{
    // An empty extension adds no dot: "icon" with "" gives the resource folder plus "/icon".
    return resourcePath() + "/" + name + (ext.empty() ? "" : "." + ext);
}

std::string Bundle::homePath() const { return Settings::current().resolvedHomeFolder(); }

// Documents lives directly under the home folder.
std::string Bundle::documentsPath() const { return homePath() + "/Documents"; }

} // namespace core
