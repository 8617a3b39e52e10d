/*
 * Records every query and open; with the answer set false both report false and nothing joins the
 * opened list.
 */
#include "platform/sdk/UrlOpener.h"

namespace sdk {

bool UrlOpener::canOpenURL(const std::string& url)
{
    record("canOpenURL", {core::Value(url)});
    return answer_;
}

bool UrlOpener::openURL(const std::string& url)
{
    record("openURL", {core::Value(url)});
    if (!answer_) {
        return false;
    }
    opened_.push_back(url);
    return true;
}

} // namespace sdk
