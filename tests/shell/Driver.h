#pragma once

#include "platform/core/Clock.h"
#include "platform/ui/Geometry.h"
#include "tests/service/FixtureService.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ui {
class Hud;
class View;
class ViewController;
class Window;
} // namespace ui

namespace shelltest {

// Drives screens as a person would, until the UI kit's own driver lands:
// a virtual clock on the main run loop, a temporary home folder, fresh
// stores, a reachable network and the fixture service on loopback, which
// the app's base address points at. Finding fails the test unless exactly
// one visible view matches.
class Driver {
public:
    Driver();
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    [[nodiscard]] fixture::FixtureService& service() { return service_; }

    // A key, visible window with the screen as root; the driver owns it.
    ui::Window& show(std::shared_ptr<ui::ViewController> root);
    [[nodiscard]] ui::Window& window() const;

    [[nodiscard]] ui::View& find(const std::string& text) const;
    [[nodiscard]] ui::View& findByName(const std::string& name) const;
    [[nodiscard]] bool isShowing(const std::string& text) const;
    template <typename T>
    [[nodiscard]] T& findByName(const std::string& name) const
    {
        return dynamic_cast<T&>(findByName(name));
    }

    // Taps go through hit testing; each answers whether something took it.
    bool tap(ui::View& view);
    bool tap(const std::string& text);
    bool tapAt(ui::Point windowPoint);
    // The left item of the top navigation bar.
    bool tapBarLeft();
    void typeInto(ui::View& field, const std::string& text);
    void pasteInto(ui::View& field, const std::string& text);
    void deleteBackward(ui::View& field, int times);

    void advance(core::Millis ms);
    // Runs the main loop until every request sent has been answered (real
    // time, for the transfers).
    void waitForAnswers();
    // From now on the service answers the path with the JSON text.
    void answer(const std::string& path, const std::string& json);
    void answerRaw(const std::string& path, fixture::Response response);
    // The requests the service had for the path, in order.
    [[nodiscard]] std::vector<fixture::RecordedRequest> requestsTo(const std::string& path) const;
    bool runUntil(const std::function<bool()>& condition, core::Millis timeoutMs = 5000);

    [[nodiscard]] ui::ViewController* topScreen() const;
    [[nodiscard]] std::vector<std::string> toastTexts() const { return overlayTexts(false); }
    [[nodiscard]] std::vector<std::string> spinnerTexts() const { return overlayTexts(true); }
    // The app's own notifications posted so far (the platform's keyboard,
    // text and reachability ones left out).
    [[nodiscard]] std::vector<std::string> posted() const;
    [[nodiscard]] std::string describe() const;

private:
    [[nodiscard]] std::vector<ui::View*> findAll(const std::function<bool(const ui::View&)>& matches) const;
    [[nodiscard]] ui::View& only(const std::vector<ui::View*>& found, const std::string& what) const;
    [[nodiscard]] std::vector<ui::Hud*> overlays() const;
    [[nodiscard]] std::vector<std::string> overlayTexts(bool spinners) const;

    std::shared_ptr<core::VirtualClock> clock_;
    std::string home_;
    fixture::FixtureService service_;
    std::shared_ptr<ui::Window> window_;
    std::map<std::string, fixture::Response> answers_;
};

} // namespace shelltest
