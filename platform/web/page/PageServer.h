#pragma once

#include "platform/core/Value.h"
#include "platform/web/shared/PageConnection.h"
#include "platform/web/shared/PageMessage.h"
#include "platform/web/shared/PageReplies.h"
#include "platform/web/page/ScriptEngine.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace web {

// The page process's side of the channel: reads the app's requests from
// the socket, parses pages and runs their scripts in one script engine,
// and answers each request in turn. A native function that a page script
// calls asks the app over the same socket and waits for its answer,
// answering meanwhile whatever the app asks in between. Every answer
// names the request it answers, and keeps within what the app takes
// (PageReplyBounds): a result too long is sent as an exception, and a call
// the app would not take raises an error in the script that made it, which
// goes on. Runs until the app closes the socket, or sends what is not a
// message.
class PageServer {
public:
    // The page's scripts run in `engine`, whose document is set up by the
    // app's first request.
    PageServer(int socket, std::unique_ptr<ScriptEngine> engine) : connection_(socket), engine_(std::move(engine)) {}
    PageServer(const PageServer&) = delete;
    PageServer& operator=(const PageServer&) = delete;

    // Serves requests until the app goes; the process's exit status.
    int run();

private:
    // The next message from the app; nothing once it is gone.
    std::optional<PageMessage> receive();
    void send(const PageMessage& message);
    // Answers one request of the app.
    void answer(const PageMessage& request);
    ResultReply setUp(const PageMessage& request);
    PageMessage load(const PageMessage& request) const;
    // The page calls a function of the app: its answer, or it throws.
    core::Value callApp(const std::string& space, const std::string& name, const std::vector<core::Value>& args);
    ScriptEngine::Native nativeOf(std::string space, std::string name);

    PageConnection connection_;
    std::unique_ptr<ScriptEngine> engine_;
    bool setUp_ = false;
    // The number of the page's last call of the app.
    std::uint32_t lastCall_ = 0;
};

} // namespace web
