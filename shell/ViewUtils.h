#pragma once

#include "platform/ui/AttributedString.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <memory>
#include <optional>
#include <string>

// Frame accessors and small view operations the screens share. Positions
// and sizes are the view's frame unless the centre is named.
namespace ViewUtils {

[[nodiscard]] inline double x(const ui::View& view) { return view.frame().x(); }
[[nodiscard]] inline double y(const ui::View& view) { return view.frame().y(); }
[[nodiscard]] inline double width(const ui::View& view) { return view.frame().width(); }
[[nodiscard]] inline double height(const ui::View& view) { return view.frame().height(); }
[[nodiscard]] inline double centerX(const ui::View& view) { return view.center().x; }
[[nodiscard]] inline double centerY(const ui::View& view) { return view.center().y; }
[[nodiscard]] inline ui::Size size(const ui::View& view) { return view.frame().size; }
[[nodiscard]] inline ui::Point origin(const ui::View& view) { return view.frame().origin; }

void frameSetX(ui::View& view, double x);
void frameSetY(ui::View& view, double y);
void frameSetWidth(ui::View& view, double width);
void frameSetHeight(ui::View& view, double height);
void frameSetSize(ui::View& view, ui::Size size);
void frameSetYAdd(ui::View& view, double dy);
void frameSetPoint(ui::View& view, ui::Point point);
void setOrigin(ui::View& view, ui::Point origin);
void setCenterX(ui::View& view, double x);
void setCenterY(ui::View& view, double y);

void removeAllSubview(ui::View& view);
// Adds on top an image view with the named picture, filling the frame's size.
void setBackgroundImage(ui::View& view, const std::string& imageName);
// Adds a label with the text in the frame, in the system font of that size
// when above 0. The colour is not applied, as the app has always had it.
std::shared_ptr<ui::Label> makeLabel(ui::View& view, const std::string& text, double fontSize, ui::Color color,
                                     ui::Rect frame);
void setViewCornerRadius(ui::View& view, int radius);
void setAvatarViewCornerRadius(ui::View& view);
void setContentModeScaleAspectFill(ui::View& view);
// Puts a clear control of the view's bounds behind everything; a tap on it
// ends editing in the view.
void addKeyboardCtrlView(ui::View& view);
// Ends editing in the view (the keyboard hides).
void clearKeyboard(ui::View& view);
// The text in the font with the extra room between its lines, and in the
// colour when one is given, for a text view's attributed text.
[[nodiscard]] ui::AttributedString spacedText(const std::string& text, ui::Font font, double lineSpacing,
                                              std::optional<ui::Color> color = std::nullopt);

} // namespace ViewUtils
