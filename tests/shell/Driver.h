#pragma once

#include "tests/service/FixtureService.h"
#include "tests/support/Driver.h"

#include <map>
#include <string>
#include <vector>

namespace shelltest {

// The UI kit's driver with the app's server beside it: the fixture service
// on loopback with the app's base address pointing at it, a reachable
// network, a fresh session store and the shell's hooks installed.
class Driver : public uitest::Driver {
public:
    Driver();
    ~Driver();

    [[nodiscard]] fixture::FixtureService& service() { return service_; }
    // From now on the service answers the path with the JSON text.
    void answer(const std::string& path, const std::string& json);
    void answerRaw(const std::string& path, fixture::Response response);
    // The requests the service had for the path, in order.
    [[nodiscard]] std::vector<fixture::RecordedRequest> requestsTo(const std::string& path) const;
    // Runs the main loop until every request sent has been answered.
    void waitForAnswers();

    using uitest::Driver::findByName;
    template <typename T>
    [[nodiscard]] T& findByName(const std::string& name) const
    {
        return dynamic_cast<T&>(findByName(name));
    }
    void pasteInto(ui::View& field, const std::string& text);
    void deleteBackward(ui::View& field, int times);
    // The left item of the top navigation bar (an arrow or a custom back button).
    bool tapBarLeft();

    // The app's own notifications posted so far (the platform's keyboard,
    // text and reachability ones left out).
    [[nodiscard]] std::vector<std::string> posted() const;

private:
    fixture::FixtureService service_;
    std::map<std::string, fixture::Response> answers_;
};

} // namespace shelltest
