/*
 * Holds the process-wide screen hooks and opens screens through them, throwing a named
 * std::logic_error when a hook was never set.
 */
#include "shell/ZQAppScreens.h"

#include "shell/ZQFirstTabRoot.h"

#include <stdexcept>

namespace {

// The hook itself, or a failure that names it.
template <typename Hook>
const Hook& filled(const Hook& hook, const char* name)
{
    // Calling an empty std::function would throw bad_function_call, so checking first gives a
    // message that names the missing hook.
    if (!hook) {
        throw std::logic_error(std::string("ZQAppScreens::") + name +
                               " is not filled in: the launch wiring (ZentivoApp::registerAll) must run first");
    }
    return hook;
}

} // namespace

ZQAppScreens& ZQAppScreens::current()
{
    // A function-local static, so there is one instance made on first use, which the launch wiring
    // fills and later make calls read.
    static ZQAppScreens screens;
    return screens;
}

std::shared_ptr<ZQFirstTabRoot> ZQAppScreens::makeFirstTabRoot() const
{
    return filled(firstTabRoot, "firstTabRoot")();
}

ui::ViewControllerPtr ZQAppScreens::makeMallTabRoot() const { return filled(mallTabRoot, "mallTabRoot")(); }

ui::ViewControllerPtr ZQAppScreens::makeMineTabRoot() const { return filled(mineTabRoot, "mineTabRoot")(); }

ui::ViewControllerPtr ZQAppScreens::makePushWebPage(const std::string& url) const
{
    return filled(pushWebPage, "pushWebPage")(url);
}

ui::ViewControllerPtr ZQAppScreens::makePushOrderScreen(const ZQOrderShowData& answer,
                                                        const std::string& safeOrderID) const
{
    return filled(pushOrderScreen, "pushOrderScreen")(answer, safeOrderID);
}
