#pragma once

#include "app/Command.h"
#include "app/CommandOutcome.h"
#include "app/PassingNotices.h"
#include "app/PhoneAnswers.h"
#include "app/StandInAnswers.h"
#include "app/ViewNumbering.h"

#include <chrono>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace ui {
class Window;
} // namespace ui

// The running app as the terminal sees it: carries out one command at a
// time on the main run loop's thread, lets the app settle (a transition
// finishes, requests in flight are answered, the pictures asked for have
// come, a share's among them, a spinner fading out has left, for the
// session's settle time at most once the command's own work
// is done; a web page loads and the scripts asked of pages answer, for a
// second at most from when the command began: a page that takes longer is
// drawn as loading), and draws the key window's picture, with numbers on
// what can be tapped and a line for the requests the service has not
// answered yet, whenever it has changed. A toast or an alert that came
// and went while the command ran is said.
class AppSession {
public:
    using Result = CommandOutcome;

    // How long a command waits for the service's answers once its own work
    // is done. At the prompt a second: when the service is silent the prompt
    // comes back with what still waits drawn, and the answers are drawn as
    // they come. A replay waits longer, so that it sees the same answers on
    // a busy machine as on an idle one.
    static constexpr core::Millis kPromptSettleMs = 1000;
    static constexpr core::Millis kScriptSettleMs = 10000;
    // How long a command waits for web pages, from when it began: a page
    // that loads, a script or a press asked of a page.
    static constexpr core::Millis kPageSettleMs = 1000;

    explicit AppSession(std::ostream& out, core::Millis settleMs = kScriptSettleMs);

    // Reads and carries out one line, prints its message ("error: ..." when
    // it failed) and draws what changed. Blank lines and comments do nothing.
    // `lineNumber`: the line's place in a script, 0 at the prompt.
    [[nodiscard]] Result runLine(std::string_view line, int lineNumber = 0);
    // Never throws: a command that cannot be carried out gives !ok.
    [[nodiscard]] Result execute(const Command& command);
    // Draws the window when its picture differs from the last one drawn,
    // or always, after `lead`; whether it drew.
    bool draw(bool always = false, std::string_view lead = {});
    // Draws the window, after `lead`, when what a person notices of it
    // (WindowGist) or what waits for them has changed since it was last
    // drawn; whether it drew. The terminal calls it while it waits for a
    // line, so that a ticking count-down or a turning carousel does not
    // draw the window anew under the person's typing.
    bool drawWhenNoticed(std::string_view lead);
    [[nodiscard]] bool quitRequested() const { return quit_; }

private:
    [[nodiscard]] ui::Window& window() const;
    [[nodiscard]] Result act(const Command& command);
    [[nodiscard]] Result presentLogin(const Command& command);
    // Hands the app a push; says so when the screen in front stays the
    // same once the app has settled (the app showed nothing of it).
    [[nodiscard]] Result deliverPush(const std::string& payload);
    // What a person notices of the key window, with what waits for them.
    [[nodiscard]] std::string gist() const;
    // What waits for the service or for the person, a line each.
    [[nodiscard]] std::string waiting() const;
    // Lets the app settle after a command: its requests, then web pages
    // loading and their scripts (until kPageSettleMs from the command's
    // start), then the requests the page made; all within the settle time
    // from the first settle of the command (a command that settles twice
    // waits once).
    void settle();
    // Lets the time pass, and a toast fading out meanwhile leave.
    void wait(core::Millis millis);
    void settleRequests();
    // Runs the main run loop until the condition holds or the time has
    // passed, noting the toasts and alerts that come meanwhile.
    bool runWatching(const std::function<bool()>& condition, core::Millis timeout);

    std::ostream& out_;
    ViewNumbering numbering_;
    StandInAnswers answers_;
    PhoneAnswers phone_;
    std::string lastPicture_;
    std::string lastGist_;
    bool quit_ = false;
    core::Millis settleMs_;
    // When the command under way began, and when its settling ends.
    std::chrono::steady_clock::time_point commandStarted_;
    std::optional<std::chrono::steady_clock::time_point> settledBy_;
    PassingNotices notices_;
};
