#pragma once

#include <stdexcept>
#include <string>

namespace ui {

// A gesture that cannot be made as asked: no such view, more than one,
// nothing being edited, no alert open. The message says which.
class InteractionError : public std::runtime_error {
public:
    explicit InteractionError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace ui
