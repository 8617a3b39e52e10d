#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"

#include <array>
#include <optional>
#include <string>

namespace ui {

// A button with a title, title colour, image and background image per
// state. What shows is the value for the current state, else the normal
// state's value.
class Button : public Control {
public:
    enum class Type { Custom, System };

    explicit Button(Type type = Type::Custom);
    Button(Type type, Rect frame);
    [[nodiscard]] static std::shared_ptr<Button> make(Type type) { return std::make_shared<Button>(type); }
    [[nodiscard]] std::string className() const override { return "Button"; }

    [[nodiscard]] Type buttonType() const { return type_; }

    void setTitle(std::optional<std::string> title, ControlState state);
    [[nodiscard]] std::optional<std::string> titleForState(ControlState state) const;
    void setTitleColor(std::optional<Color> color, ControlState state);
    [[nodiscard]] std::optional<Color> titleColorForState(ControlState state) const;
    void setImage(ImagePtr image, ControlState state);
    [[nodiscard]] ImagePtr imageForState(ControlState state) const;
    void setBackgroundImage(ImagePtr image, ControlState state);
    [[nodiscard]] ImagePtr backgroundImageForState(ControlState state) const;

    // What shows now.
    [[nodiscard]] std::string currentTitle() const;
    [[nodiscard]] Color currentTitleColor() const;
    [[nodiscard]] ImagePtr currentImage() const;
    [[nodiscard]] ImagePtr currentBackgroundImage() const;

    [[nodiscard]] Font titleFont() const { return font_; }
    void setTitleFont(Font font) { font_ = font; }
    [[nodiscard]] EdgeInsets titleEdgeInsets() const { return titleInsets_; }
    void setTitleEdgeInsets(EdgeInsets insets) { titleInsets_ = insets; }
    [[nodiscard]] EdgeInsets imageEdgeInsets() const { return imageInsets_; }
    void setImageEdgeInsets(EdgeInsets insets) { imageInsets_ = insets; }
    [[nodiscard]] EdgeInsets contentEdgeInsets() const { return contentInsets_; }
    void setContentEdgeInsets(EdgeInsets insets) { contentInsets_ = insets; }

    [[nodiscard]] Size sizeThatFits(Size limit) const override;
    [[nodiscard]] std::string displayText() const override { return currentTitle(); }
    // The control's words, and the picture of a button without a title.
    [[nodiscard]] std::string stateWords() const override;

private:
    struct PerState {
        std::optional<std::string> title;
        std::optional<Color> titleColor;
        ImagePtr image;
        ImagePtr background;
    };
    [[nodiscard]] const PerState& slot(ControlState state) const;
    [[nodiscard]] PerState& slot(ControlState state);
    // The current state's slot when it has the value, else the normal one.
    template <typename Field>
    [[nodiscard]] Field pick(Field PerState::*field) const;

    Type type_;
    std::array<PerState, 4> states_;
    Font font_ = Font::system(15);
    EdgeInsets titleInsets_;
    EdgeInsets imageInsets_;
    EdgeInsets contentInsets_;
};

} // namespace ui
