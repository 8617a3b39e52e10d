#include "app/AppSession.h"

#include "api/ZQAFHttpClient.h"
#include "api/ZQAppHooks.h"
#include "app/CommandParser.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/InteractionError.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowDescription.h"
#include "shell/RefreshView.h"
#include "shell/ScrollView.h"

#include <exception>
#include <ostream>

namespace {

// Deletes what the field holds, as a person would, key by key.
void empty(ui::Interaction& interaction, ui::TextInput& input)
{
    while (!input.text().empty()) {
        const auto before = input.text();
        interaction.deleteBackward();
        if (input.text() == before) {
            interaction.fail("The field refuses to give up its text");
        }
    }
}

// The index of the tab whose title is the text, or -1.
int tabTitled(ui::Interaction& interaction, const std::string& text)
{
    const auto* bar = dynamic_cast<ui::TabBar*>(interaction.frontMost("TabBar"));
    if (!bar) {
        return -1;
    }
    for (std::size_t i = 0; i < bar->items().size(); ++i) {
        if (bar->items()[i]->title() == text) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

AppSession::Result failed(std::string message) { return {false, std::move(message)}; }

} // namespace

AppSession::AppSession(std::ostream& out) : out_(out) {}

ui::Window& AppSession::window() const
{
    auto* window = ui::Application::shared().keyWindow();
    if (!window) {
        throw ui::InteractionError("the app shows no window");
    }
    return *window;
}

bool AppSession::draw(bool always)
{
    auto* window = ui::Application::shared().keyWindow();
    const std::string picture = window ? numbering_.draw(*window) : "(the app shows no window)\n";
    if (!always && picture == lastPicture_) {
        return false;
    }
    lastPicture_ = picture;
    out_ << picture << std::flush;
    return true;
}

AppSession::Result AppSession::runLine(std::string_view line)
{
    const auto parsed = CommandParser::parse(line);
    Result result;
    if (parsed.command) {
        result = execute(*parsed.command);
    } else if (!parsed.error.empty()) {
        result = failed(parsed.error);
    }
    if (!result.ok) {
        out_ << "error: " << result.message << "\n";
    } else if (!result.message.empty()) {
        out_ << result.message << (result.message.ends_with('\n') ? "" : "\n");
    }
    if (parsed.command && !quit_) {
        (void)draw();
    }
    out_ << std::flush;
    return result;
}

AppSession::Result AppSession::execute(const Command& command)
{
    Result result;
    try {
        result = act(command);
    } catch (const std::exception& error) {
        result = failed(error.what());
    }
    if (command.kind != CommandKind::Wait && command.kind != CommandKind::Show && command.kind != CommandKind::Help &&
        command.kind != CommandKind::Quit) {
        settle();
    }
    return result;
}

void AppSession::settle()
{
    (void)core::RunLoop::main().runUntil(
        [] {
            return !ui::Application::shared().isIgnoringInteractionEvents() &&
                   ZQAFHttpClient::sharedClient().pendingCount() == 0;
        },
        kSettleMs);
}

AppSession::Result AppSession::act(const Command& command)
{
    switch (command.kind) {
    case CommandKind::Show:
        (void)draw(true);
        return {};
    case CommandKind::Help:
        return {true, CommandParser::help()};
    case CommandKind::Quit:
        quit_ = true;
        return {};
    case CommandKind::Wait:
        (void)core::RunLoop::main().runUntil([] { return false; }, command.millis);
        return {};
    case CommandKind::Pay:
        return answers_.pay(command.target);
    case CommandKind::Share:
        return answers_.share(command.target, command.text);
    case CommandKind::Push:
        return answers_.push(command.text);
    case CommandKind::Open:
        return answers_.open(command.target, command.text);
    case CommandKind::Login:
        return presentLogin();
    default:
        break;
    }
    ui::Interaction interaction(window(), ui::Interaction::Detail::Message);
    switch (command.kind) {
    case CommandKind::Tap:
        return tap(interaction, command);
    case CommandKind::Field:
        return fill(interaction, command);
    case CommandKind::Type:
        interaction.typeText(command.text);
        return {};
    case CommandKind::Return:
        interaction.pressReturn();
        return {};
    case CommandKind::Back:
        return interaction.tapBack() ? Result{} : failed("nothing took the tap on the back item");
    case CommandKind::Tab:
        return interaction.tapTab(command.number - 1) ? Result{} : failed("the tab bar did not take the tap");
    case CommandKind::Alert:
        interaction.tapAlertButton(command.target);
        return {};
    case CommandKind::Pull:
        return refresh(interaction, true);
    case CommandKind::More:
        return refresh(interaction, false);
    case CommandKind::Swipe:
        return swipe(interaction, command.target);
    default:
        return failed("not a command for the window");
    }
}

std::string AppSession::notFound(const Command& command) const
{
    if (command.number > 0) {
        return "no view has the number " + std::to_string(command.number) + " (the picture numbers 1 to " +
               std::to_string(numbering_.count()) + "; show draws it again)";
    }
    return "nothing on screen shows \"" + command.target + "\"";
}

ui::View* AppSession::resolve(ui::Interaction& interaction, const Command& command) const
{
    if (command.number > 0) {
        return numbering_.view(command.number);
    }
    auto shown = interaction.findAll([&](const ui::View& v) { return ui::Interaction::showsText(v, command.target); });
    if (shown.size() > 1) {
        std::erase_if(shown, [&](const ui::View* v) { return !interaction.canTap(*v); });
    }
    if (shown.size() > 1) {
        interaction.fail(std::to_string(shown.size()) + " views show \"" + command.target +
                         "\": tap one by its number");
    }
    if (shown.size() == 1) {
        return shown.front();
    }
    const auto named =
        interaction.findAll([&](const ui::View& v) { return v.accessibilityIdentifier() == command.target; });
    return named.size() == 1 ? named.front() : nullptr;
}

AppSession::Result AppSession::tap(ui::Interaction& interaction, const Command& command)
{
    ui::View* view = resolve(interaction, command);
    if (!view && command.number == 0) {
        view = interaction.barItem(command.target);
    }
    if (!view && command.number == 0) {
        if (const int tab = tabTitled(interaction, command.target); tab >= 0) {
            return interaction.tapTab(tab) ? Result{} : failed("the tab bar did not take the tap");
        }
    }
    if (!view) {
        return failed(notFound(command));
    }
    const std::string line = ui::describeViewLine(*view);
    if (!interaction.tap(*view)) {
        return failed("nothing took the tap on " + line + " (disabled, covered, or an alert is open)");
    }
    return {};
}

AppSession::Result AppSession::fill(ui::Interaction& interaction, const Command& command)
{
    ui::View* view = resolve(interaction, command);
    auto* input = dynamic_cast<ui::TextInput*>(view);
    if (!input) {
        return failed(view ? ui::describeViewLine(*view) + " takes no text" : notFound(command));
    }
    if (!interaction.canTap(*view)) {
        return failed(ui::describeViewLine(*view) + " cannot be tapped now (something in front takes the touch)");
    }
    (void)interaction.tap(*view);
    if (interaction.editing() != input) {
        return failed("the tap did not start editing " + ui::describeViewLine(*view));
    }
    empty(interaction, *input);
    interaction.typeText(command.text);
    return {};
}

AppSession::Result AppSession::refresh(ui::Interaction& interaction, bool header)
{
    const auto kind = header ? shellkit::RefreshView::Kind::Header : shellkit::RefreshView::Kind::Footer;
    const auto found = interaction.findAll([&](const ui::View& v) {
        const auto* refresh = dynamic_cast<const shellkit::RefreshView*>(&v);
        return refresh && refresh->kind() == kind;
    });
    if (found.empty()) {
        return failed(header ? "this screen has no list to refresh" : "this screen has no list to load more of");
    }
    // The front-most list is the one a finger would pull.
    auto& refresh = static_cast<shellkit::RefreshView&>(*found.back());
    refresh.pull(shellkit::RefreshView::kHeight + 10);
    refresh.release();
    core::RunLoop::main().runUntilIdle();
    return {};
}

AppSession::Result AppSession::swipe(ui::Interaction& interaction, const std::string& direction)
{
    auto* scroll = dynamic_cast<shellkit::ScrollView*>(interaction.frontMost("ScrollView"));
    if (!scroll) {
        return failed("nothing on this screen scrolls");
    }
    // A finger moving left brings the content on the right into view.
    const ui::Size page = scroll->bounds().size;
    ui::Point offset = scroll->contentOffset();
    if (direction == "left" || direction == "right") {
        offset.x += direction == "left" ? page.width : -page.width;
    } else {
        offset.y += direction == "up" ? page.height : -page.height;
    }
    const ui::Point before = scroll->contentOffset();
    scroll->swipeTo(offset);
    core::RunLoop::main().runUntilIdle();
    if (scroll->contentOffset() == before) {
        return {true, "the content is already at its end"};
    }
    return {};
}

AppSession::Result AppSession::presentLogin()
{
    // The road the request layer takes when the server asks for a login.
    const auto& present = ZQAppHooks::current().presentLogin;
    if (!present) {
        return failed("the app has not connected its login screen");
    }
    present();
    return {};
}
