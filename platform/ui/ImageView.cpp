/*
 * Holds a picture or a remote address and its picture; loading is left to RemoteImageLoader, which
 * calls back into showImageURL.
 */
#include "platform/ui/ImageView.h"

#include "platform/ui/RemoteImageLoader.h"

namespace ui {

ImageView::ImageView() { setUserInteractionEnabled(false); }

ImageView::ImageView(Rect frame) : View(frame) { setUserInteractionEnabled(false); }

ImageView::ImageView(ImagePtr image) : image_(std::move(image))
{
    setUserInteractionEnabled(false);
    if (image_) {
        // The frame starts at the origin with the picture's size in points.
        setFrame({{0, 0}, image_->size()});
    }
}

void ImageView::setImage(ImagePtr image)
{
    // Clearing the address is what keeps a late loader result from landing.
    url_.clear();
    image_ = std::move(image);
}

void ImageView::setImageURL(std::string url, ImagePtr placeholder)
{
    RemoteImageLoader::shared().load(*this, url, std::move(placeholder));
}

void ImageView::showImageURL(std::string url, ImagePtr image)
{
    url_ = std::move(url);
    image_ = std::move(image);
}

// The limit is ignored; with no picture the size is empty.
Size ImageView::sizeThatFits(Size) const { return image_ ? image_->size() : Size{}; }

std::string ImageView::stateWords() const { return image_ ? "image " + image_->name() : std::string(); }

} // namespace ui
