/*
 * Implements the shared frame helpers by copying the view's frame, changing one field and writing
 * the frame back. Also builds labels, background image views, a tap-to-dismiss-keyboard control
 * and an attributed string with a font and line spacing.
 */
#include "shell/ViewUtils.h"

#include "platform/ui/Control.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"

namespace ViewUtils {

namespace {

// Each setter makes a single setFrame call and keeps every other field of the current frame.
void changeFrame(ui::View& view, const auto& change)
{
    ui::Rect frame = view.frame();
    change(frame);
    view.setFrame(frame);
}

} // namespace

void frameSetX(ui::View& view, double x)
{
    changeFrame(view, [x](ui::Rect& f) { f.origin.x = x; });
}

void frameSetY(ui::View& view, double y)
{
    changeFrame(view, [y](ui::Rect& f) { f.origin.y = y; });
}

void frameSetWidth(ui::View& view, double width)
{
    changeFrame(view, [width](ui::Rect& f) { f.size.width = width; });
}

void frameSetHeight(ui::View& view, double height)
{
    changeFrame(view, [height](ui::Rect& f) { f.size.height = height; });
}

void frameSetSize(ui::View& view, ui::Size size)
{
    changeFrame(view, [size](ui::Rect& f) { f.size = size; });
}

void frameSetYAdd(ui::View& view, double dy)
{
    changeFrame(view, [dy](ui::Rect& f) { f.origin.y += dy; });
}

void frameSetPoint(ui::View& view, ui::Point point)
{
    // Makes two setFrame calls, x first, where setOrigin makes one.
    frameSetX(view, point.x);
    frameSetY(view, point.y);
}

void setOrigin(ui::View& view, ui::Point origin)
{
    changeFrame(view, [origin](ui::Rect& f) { f.origin = origin; });
}

// Moves the centre on one axis only; the size is unchanged.
void setCenterX(ui::View& view, double x) { view.setCenter({x, view.center().y}); }
void setCenterY(ui::View& view, double y) { view.setCenter({view.center().x, y}); }

void removeAllSubview(ui::View& view) { view.removeAllSubviews(); }

void setBackgroundImage(ui::View& view, const std::string& imageName)
{
    // Sized from the frame but placed at (0, 0). It is added last, so it lies above the existing
    // subviews.
    auto image = std::make_shared<ui::ImageView>(ui::Rect(0, 0, width(view), height(view)));
    image->setImage(ui::Image::named(imageName));
    view.addSubview(std::move(image));
}

std::shared_ptr<ui::Label> makeLabel(ui::View& view, const std::string& text, double fontSize, ui::Color,
                                     ui::Rect frame)
{
    auto label = std::make_shared<ui::Label>(frame);
    label->setText(text);
    // A size of 0 or below keeps the label's default font.
    if (fontSize > 0) {
        label->setFont(ui::Font::system(fontSize));
    }
    view.addSubview(label);
    return label;
}

void setViewCornerRadius(ui::View& view, int radius)
{
    view.layer().setCornerRadius(radius);
    // Clipping makes the rounded corners cut the subviews as well.
    view.setClipsToBounds(true);
}

void setAvatarViewCornerRadius(ui::View& view) { setViewCornerRadius(view, 8); }

void setContentModeScaleAspectFill(ui::View& view) { view.setClipsToBounds(true); }

void addKeyboardCtrlView(ui::View& view)
{
    // Takes the bounds at call time and goes in at index 0, so controls above it still get their
    // own taps while it catches taps on empty space.
    auto control = std::make_shared<ui::Control>(view.bounds());
    control->setAutoresizesSubviews(true);
    control->addTarget(view.weak_from_this(), [target = &view](ui::Control&) { clearKeyboard(*target); },
                       ui::TouchUpInside);
    view.insertSubview(std::move(control), 0);
}

void clearKeyboard(ui::View& view) { view.endEditing(true); }

ui::AttributedString spacedText(const std::string& text, ui::Font font, double lineSpacing,
                                std::optional<ui::Color> color)
{
    ui::AttributedString spaced(text);
    // One run from 0 to the text's length carries the font and the line spacing; the colour joins
    // the same run only when one is given.
    auto run = ui::AttributedString::Run::over(0, spaced.length()).withFont(font).withLineSpacing(lineSpacing);
    if (color) {
        run = run.withColor(*color);
    }
    spaced.addRun(run);
    return spaced;
}

} // namespace ViewUtils
