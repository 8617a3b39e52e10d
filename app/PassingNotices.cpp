/*
 * Tracks notices by the identity of the object shown, not by their words, through weak pointers
 * that keep nothing alive. begin() records what already shows, look() adds each notice that is
 * neither in that record nor already seen, and gone() reports the seen ones the window no longer
 * shows. A toast replaced by a new one with the same text therefore counts as a new notice.
 */
#include "app/PassingNotices.h"

#include "app/TerminalText.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Hud.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/Window.h"

namespace {

// The most of a toast's text, and of an alert's words, that a line repeats, in bytes.
constexpr std::size_t kLongestToast = 80;
constexpr std::size_t kLongestAlert = 200;

} // namespace

std::vector<PassingNotices::Notice> PassingNotices::showing(const ui::Window* window)
{
    std::vector<Notice> notices;
    if (!window) {
        return notices;
    }
    // Finding only reads the window.
    const ui::Interaction looking(const_cast<ui::Window&>(*window), ui::Interaction::Detail::Message);
    (void)looking.findAll([&notices](const ui::View& view) {
        const auto* hud = dynamic_cast<const ui::Hud*>(&view);
        // Only a HUD in text mode counts as a toast; a HUD in another mode is skipped.
        if (hud && hud->mode() == ui::Hud::Mode::Text) {
            notices.push_back(
                {view.weak_from_this(), "the toast " + terminal_text::quoted(hud->labelText(), kLongestToast)});
        }
        return false;
    });
    if (const auto* alert = window->currentAlert()) {
        notices.push_back(
            {alert->weak_from_this(), "the " + terminal_text::shortened(alert->description(), kLongestAlert)});
    }
    return notices;
}

bool PassingNotices::among(const std::weak_ptr<const void>& shown, const std::vector<Notice>& notices)
{
    for (const auto& notice : notices) {
        // Two weak pointers match when neither orders before the other by owner, which still holds
        // after the view is destroyed; two different views with like text never match.
        if (!shown.owner_before(notice.shown) && !notice.shown.owner_before(shown)) {
            return true;
        }
    }
    return false;
}

void PassingNotices::begin(const ui::Window* window)
{
    before_ = showing(window);
    seen_.clear();
}

void PassingNotices::look(const ui::Window* window)
{
    for (auto& notice : showing(window)) {
        if (!among(notice.shown, before_) && !among(notice.shown, seen_)) {
            seen_.push_back(std::move(notice));
        }
    }
}

std::string PassingNotices::gone(const ui::Window* window) const
{
    const auto now = showing(window);
    std::string lines;
    for (const auto& notice : seen_) {
        const std::string line = "meanwhile " + notice.line + " came and went";
        // Two screens' toasts of one failure read alike: said once.
        if (!among(notice.shown, now) && ("\n" + lines).find("\n" + line + "\n") == std::string::npos) {
            lines += line + "\n";
        }
    }
    return lines;
}
