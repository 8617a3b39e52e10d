/*
 * Shows a set of intro pictures as a full-window overlay with one page per picture, and takes it
 * away. show sizes a paging scroll view to the window. It makes the content as wide as one screen
 * per address, adds a framed remote picture and a close button for each page, and puts the overlay
 * on the key window. hideAD finds the overlay again only through the window's view of tag kTag.
 * The overlay's tap recogniser and every close button call it.
 */
#include "mall/ZQIntroPicturesView.h"

#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/RemoteImageLoader.h"
#include "platform/ui/Window.h"
#include "shell/ZQUtils.h"

ZQIntroPicturesView::ZQIntroPicturesView(ui::Rect frame) : ui::ScrollView(frame)
{
    setTag(kTag);
    setBackgroundColor(ui::Color::rgb(0, 0, 0, 0.7));
    setPagingEnabled(true);
    setShowsHorizontalScrollIndicator(false);
}

std::shared_ptr<ZQIntroPicturesView> ZQIntroPicturesView::show(const std::vector<std::string>& addresses)
{
    auto* window = ui::Application::shared().keyWindow();
    if (!window) {
        return nullptr;
    }
    const int width = ZQUtils::GetScreeWidth();
    const int height = ZQUtils::GetFullScreeHeight();
    auto overlay = std::make_shared<ZQIntroPicturesView>(ui::Rect(0, 0, width, height));
    // With three addresses on a 375-wide screen the content is 1125 wide. With no addresses it is
    // 0 wide, but the dark overlay is still shown.
    overlay->setContentSize(
        {static_cast<double>(width) * static_cast<double>(addresses.size()), static_cast<double>(height)});
    overlay->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>([](ui::GestureRecognizer&) { hideAD(); }));
    for (std::size_t i = 0; i < addresses.size(); ++i) {
        overlay->addPicture(static_cast<int>(i), addresses[i]);
    }
    window->addSubview(overlay);
    return overlay;
}

void ZQIntroPicturesView::hideAD()
{
    auto* window = ui::Application::shared().keyWindow();
    if (!window) {
        return;
    }
    if (auto* overlay = window->viewWithTag(kTag)) {
        overlay->removeFromSuperview();
    }
}

void ZQIntroPicturesView::addPicture(int index, const std::string& address)
{
    const int width = ZQUtils::GetScreeWidth();
    // The pictures are centred on GetScreeHeight, while the overlay itself is GetFullScreeHeight
    // tall.
    const int height = ZQUtils::GetScreeHeight();
    // This uses integer arithmetic before the conversion. At width 320, (320 - 277) / 2 is 21, and
    // page 2 starts at 640 + 21 = 661.
    const double x = index * width + (width - static_cast<int>(kPictureWidth)) / 2;
    const double y = (height - static_cast<int>(kPictureHeight)) / 2;
    auto picture = std::make_shared<ui::ImageView>(ui::Rect(x, y, kPictureWidth, kPictureHeight));
    picture->setTag(kPictureTag + index);
    picture->setUserInteractionEnabled(true);
    picture->layer().setBorderWidth(10);
    picture->layer().setBorderColor(ui::Color::white());
    ui::RemoteImageLoader::shared().load(*picture, address, nullptr);
    addSubview(picture);

    auto close = std::make_shared<ui::Button>(ui::Button::Type::Custom,
                                              ui::Rect(x + kPictureWidth - 17, y - 17, kCloseSize, kCloseSize));
    close->setImage(ui::Image::named("guanbi.png"), ui::ControlState::Normal);
    close->setAccessibilityLabel("关闭");
    close->addTarget(
        weak_from_this(), [](ui::Control&) { hideAD(); }, ui::TouchUpInside);
    addSubview(close);
}
