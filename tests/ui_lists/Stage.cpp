/*
 * Shows the stage's screen and runs the clock for zero time before a test starts. The helpers
 * convert taps to the coordinates app.tapAt takes, build numbered texts and reset the standard
 * user defaults.
 */
#include "tests/ui_lists/Stage.h"

#include "platform/core/UserDefaults.h"

namespace liststest {

void Stage::SetUp()
{
    app.show(screen);
    app.advance(0);
}

bool Stage::tapAt(const ui::View& view, ui::Point point) { return app.tapAt(view.convertPointTo(point, nullptr)); }

std::vector<std::string> Stage::numbered(const std::string& prefix, int count, int first, int step,
                                         const std::string& suffix)
{
    std::vector<std::string> texts;
    // For example, numbered("商品", 3, 5, 2) gives 商品5, 商品7 and 商品9.
    for (int i = 0; i < count; ++i) {
        texts.push_back(prefix + std::to_string(first + i * step) + suffix);
    }
    return texts;
}

void Stage::restartStores() { core::UserDefaults::resetStandard(); }

} // namespace liststest
