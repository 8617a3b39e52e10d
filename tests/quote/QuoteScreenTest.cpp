/*
 * Lets a screen's pending answers arrive, then lets its overlay animation finish.
 */
#include "tests/quote/QuoteScreenTest.h"

#include "platform/ui/Hud.h"

namespace quotetest {

void QuoteScreenTest::answered()
{
    app.waitForAnswers();
    app.advance(ui::kOverlayAnimationMs);
}

} // namespace quotetest
