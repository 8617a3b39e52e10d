#include "app/AppSession.h"

#include "api/ZQAFHttpClient.h"
#include "api/ZQAppHooks.h"
#include "api/ZQUserInfoAD.h"
#include "app/CommandParser.h"
#include "app/TerminalText.h"
#include "app/WindowCommands.h"
#include "app/WindowGist.h"
#include "platform/core/RunLoop.h"
#include "platform/sdk/UnionPayClient.h"
#include "platform/ui/Application.h"
#include "platform/ui/Hud.h"
#include "platform/ui/InteractionError.h"
#include "platform/ui/SharedHttpClient.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/web/WebView.h"

#include <algorithm>
#include <exception>
#include <ostream>

namespace {

// The most of a screen's title that a message repeats, in bytes.
constexpr std::size_t kLongestTitle = 80;

// Whether no toast or spinner of the key window is fading out: one that
// is still takes the next tap.
bool noOverlayLeaving()
{
    const auto* window = ui::Application::shared().keyWindow();
    return !window || !ui::Hud::isAnyHidingWithin(*window);
}

// The line after the message's lines.
void addLine(std::string& message, const std::string& line)
{
    if (line.empty()) {
        return;
    }
    message += (message.empty() || message.ends_with('\n') ? "" : "\n") + line;
}

// Milliseconds from now until the time, none when it has passed.
core::Millis untilThen(std::chrono::steady_clock::time_point then)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(then - std::chrono::steady_clock::now());
    return std::max<core::Millis>(left.count(), 0);
}

} // namespace

AppSession::AppSession(std::ostream& out, core::Millis settleMs) : out_(out), settleMs_(settleMs) {}

ui::Window& AppSession::window() const
{
    auto* window = ui::Application::shared().keyWindow();
    if (!window) {
        throw ui::InteractionError("the app shows no window");
    }
    return *window;
}

bool AppSession::draw(bool always, std::string_view lead)
{
    auto* window = ui::Application::shared().keyWindow();
    const std::string picture = (window ? numbering_.draw(*window) : "(the app shows no window)\n") + waiting();
    if (!always && picture == lastPicture_) {
        return false;
    }
    lastPicture_ = picture;
    lastGist_ = gist();
    out_ << lead << terminal_text::escaped(picture) << std::flush;
    return true;
}

std::string AppSession::gist() const
{
    const auto* window = ui::Application::shared().keyWindow();
    return (window ? window_gist::of(*window) : std::string()) + waiting();
}

std::string AppSession::waiting() const
{
    const std::size_t requests = ZQAFHttpClient::sharedClient().pendingCount();
    const std::string service =
        requests == 0 ? std::string()
                      : "waiting for the service: " + terminal_text::counted(requests, "request", "requests") + "\n";
    return service + answers_.waiting() + PhoneAnswers::waiting(ui::Application::shared().keyWindow());
}

bool AppSession::drawWhenNoticed(std::string_view lead)
{
    if (gist() == lastGist_) {
        return false;
    }
    return draw(true, lead);
}

AppSession::Result AppSession::runLine(std::string_view line, int lineNumber)
{
    const auto parsed = CommandParser::parse(line, lineNumber);
    Result result;
    if (parsed.command) {
        result = execute(*parsed.command);
    } else if (!parsed.error.empty()) {
        result = CommandOutcome::failure(parsed.error);
    }
    if (!result.ok) {
        out_ << "error: " << terminal_text::escaped(result.message) << "\n";
    } else if (!result.message.empty()) {
        out_ << terminal_text::escaped(result.message) << (result.message.ends_with('\n') ? "" : "\n");
    }
    if (parsed.command && !quit_) {
        (void)draw();
    }
    out_ << std::flush;
    return result;
}

AppSession::Result AppSession::execute(const Command& command)
{
    const std::size_t openedBefore = ui::Application::shared().openedURLs().size();
    commandStarted_ = std::chrono::steady_clock::now();
    settledBy_.reset();
    notices_.begin(ui::Application::shared().keyWindow());
    Result result;
    try {
        result = act(command);
    } catch (const std::exception& error) {
        result = CommandOutcome::failure(error.what());
    }
    if (command.kind != CommandKind::Wait && command.kind != CommandKind::Show && command.kind != CommandKind::Help &&
        command.kind != CommandKind::Quit) {
        settle();
    }
    // What the app handed the phone to open (a call, the store, a page).
    const auto& opened = ui::Application::shared().openedURLs();
    for (std::size_t i = openedBefore; i < opened.size(); ++i) {
        addLine(result.message, "the app asked the phone to open " + opened[i]);
    }
    addLine(result.message, notices_.gone(ui::Application::shared().keyWindow()));
    return result;
}

bool AppSession::runWatching(const std::function<bool()>& condition, core::Millis timeout)
{
    return core::RunLoop::main().runUntil(
        [&] {
            notices_.look(ui::Application::shared().keyWindow());
            return condition();
        },
        timeout);
}

void AppSession::settle()
{
    if (!settledBy_) {
        settledBy_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(settleMs_);
    }
    settleRequests();
    // A page that goes on loading past that is drawn as loading, and a
    // script goes on running: the next command does not wait for either.
    (void)runWatching([] { return web::WebView::loadsUnderWay() == 0 && web::WebView::scriptsUnderWay() == 0; },
                      untilThen(commandStarted_ + std::chrono::milliseconds(kPageSettleMs)));
    settleRequests(); // what the page's load asked for
}

void AppSession::settleRequests()
{
    // A request the service has not answered by then is drawn as waiting.
    (void)runWatching(
        [] {
            // The service's answers, and the pictures the command fetched
            // (a share's picture, which the share waits for).
            if (ui::Application::shared().isIgnoringInteractionEvents() ||
                ZQAFHttpClient::sharedClient().pendingCount() != 0 || ui::sharedHttpClient().pendingRawCount() != 0) {
                return false;
            }
            // A spinner fading out after its answer still takes the next tap.
            return noOverlayLeaving();
        },
        untilThen(*settledBy_));
}

void AppSession::wait(core::Millis millis)
{
    (void)runWatching([] { return false; }, millis);
    // A toast that began to fade out as the time ran out is gone within
    // its animation.
    (void)runWatching(noOverlayLeaving, 2 * ui::kOverlayAnimationMs);
}

AppSession::Result AppSession::act(const Command& command)
{
    switch (command.kind) {
    case CommandKind::Show: (void)draw(true); return {};
    case CommandKind::Help: return {true, CommandParser::help()};
    case CommandKind::Quit: quit_ = true; return {};
    case CommandKind::Wait: wait(command.millis); return {};
    case CommandKind::Pay: return answers_.pay(command.target);
    case CommandKind::Share: return answers_.share(command.target, command.text);
    case CommandKind::Push:
        return command.target.empty() ? deliverPush(command.text) : answers_.pushRoad(command.target);
    case CommandKind::Open: return answers_.open(command.target, command.text);
    case CommandKind::Login: return presentLogin(command);
    case CommandKind::Photo: return phone_.photo(window(), command.target);
    case CommandKind::Camera: return phone_.camera(command.target);
    case CommandKind::Sms: return phone_.sms(command.target);
    case CommandKind::Locate: return phone_.locate(command.amounts, command.text);
    default: break;
    }
    return WindowCommands(window(), numbering_).run(command);
}

AppSession::Result AppSession::deliverPush(const std::string& payload)
{
    const auto* window = ui::Application::shared().keyWindow();
    auto* top = window ? window->topViewController() : nullptr;
    const std::weak_ptr<ui::ViewController> before = top ? top->weak_from_this() : std::weak_ptr<ui::ViewController>();
    const std::size_t heldBefore = sdk::UnionPayClient::shared()->waitingForPayment();
    Result result = answers_.push(payload);
    if (!result.ok) {
        return result;
    }
    // The app may first look up what the push names.
    settle();
    if (sdk::UnionPayClient::shared()->waitingForPayment() > heldBefore) {
        result.message += std::string(": ") + StandInAnswers::kHeldByPlugIn;
        return result;
    }
    window = ui::Application::shared().keyWindow();
    const auto* now = window ? window->topViewController() : nullptr;
    if (!now || now != before.lock().get()) {
        return result;
    }
    result.message += ", but the app did not show it";
    const auto* root = window->rootViewController();
    if (root && root->presentedViewController()) {
        result.message += " (screen " + now->className() + " " + terminal_text::quoted(now->title(), kLongestTitle) +
                          " is presented in front)";
    }
    return result;
}

AppSession::Result AppSession::presentLogin(const Command& command)
{
    // The login screen comes as the app would bring it, never over what
    // takes the touch in front nor for a member logged in.
    if (const auto refused = WindowCommands(window(), numbering_).refusal(command)) {
        return CommandOutcome::failure(*refused);
    }
    if (ZQUserInfoAD::isLogin()) {
        return CommandOutcome::failure("the member is logged in already: there is no login to show");
    }
    // The road the request layer takes when the server asks for a login.
    const auto& present = ZQAppHooks::current().presentLogin;
    if (!present) {
        return CommandOutcome::failure("the app has not connected its login screen");
    }
    present();
    return {};
}
