#pragma once

#include <optional>
#include <string>

namespace ui {

// The general pasteboard: the text the person copied last.
class Pasteboard {
public:
    [[nodiscard]] static Pasteboard& general();

    [[nodiscard]] const std::optional<std::string>& string() const { return text_; }
    void setString(std::string text) { text_ = std::move(text); }
    void clear() { text_.reset(); }

private:
    std::optional<std::string> text_;
};

} // namespace ui
