/*
 * Builds a plain-text gist of a window from a read-only walk of its views: one line per screen
 * (class and title), navigation bar title, hud text or list row total, in walk order. Then it adds
 * the front-most web page's line, "keyboard" when shown, and the open alert's description.
 * Comparing two gists tells whether any of these changed.
 */
#include "app/WindowGist.h"

#include "app/PageDrawing.h"
#include "app/ViewLookup.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Hud.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/web/WebView.h"

namespace window_gist {

namespace {

// Sums the rows over all sections, so sections of 3 and 2 rows give "list 5" and a table with no
// sections gives "list 0".
int rowCount(const ui::TableView& table)
{
    int rows = 0;
    for (int section = 0; section < table.numberOfSections(); ++section) {
        rows += table.numberOfRowsInSection(section);
    }
    return rows;
}

// The view's part of the gist, or "".
std::string part(const ui::View& view)
{
    // A view with a controller is written as its screen, and never also as a bar, hud or list.
    if (const auto* screen = view.viewController()) {
        return "screen " + screen->className() + " " + screen->title();
    }
    if (const auto* bar = dynamic_cast<const ui::NavigationBar*>(&view)) {
        return "bar " + bar->titleText();
    }
    if (dynamic_cast<const ui::Hud*>(&view)) {
        return "hud " + view.displayText();
    }
    if (const auto* table = dynamic_cast<const ui::TableView*>(&view)) {
        return "list " + std::to_string(rowCount(*table));
    }
    return {};
}

} // namespace

std::string of(const ui::Window& window)
{
    std::string gist;
    // Finding only reads the window.
    const ui::Interaction looking(const_cast<ui::Window&>(window), ui::Interaction::Detail::Message);
    (void)looking.findAll([&](const ui::View& view) {
        if (auto line = part(view); !line.empty()) {
            gist += line + "\n";
        }
        // Matches nothing: the predicate only visits views, and the found list is dropped.
        return false;
    });
    // A page that comes or fails changes the page's line.
    if (const auto* page = view_lookup::frontMost<web::WebView>(looking)) {
        gist += PageDrawing::pageLine(*page) + "\n";
    }
    if (window.keyboard().isShown()) {
        gist += "keyboard\n";
    }
    if (const auto* alert = window.currentAlert()) {
        gist += alert->description() + "\n";
    }
    return gist;
}

} // namespace window_gist
