#pragma once

namespace sdk {

// Drops every stand-in's process-wide instance (between tests, and when the
// terminal restarts the app): records, settings and waiting answers go.
void resetAll();

} // namespace sdk
