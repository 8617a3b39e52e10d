#pragma once

#include "platform/ui/Image.h"
#include "platform/ui/View.h"

#include <string>

namespace ui {

// Shows a picture, one of the app's own or one loaded from an address.
// Image views take no touches by default.
class ImageView : public View {
public:
    ImageView();
    explicit ImageView(Rect frame);
    explicit ImageView(ImagePtr image);
    [[nodiscard]] std::string className() const override { return "ImageView"; }

    [[nodiscard]] ImagePtr image() const { return image_; }
    // A picture set directly replaces any address: a picture still on its
    // way from that address no longer lands here.
    void setImage(ImagePtr image);
    [[nodiscard]] ImagePtr highlightedImage() const { return highlighted_; }
    void setHighlightedImage(ImagePtr image) { highlighted_ = std::move(image); }
    // The remote address being shown. Setting one shows the placeholder at
    // once and the picture at that address (http or https) when the remote
    // picture loader has it (RemoteImageLoader); the placeholder stays when
    // none comes. An empty address shows the placeholder only.
    [[nodiscard]] const std::string& imageURL() const { return url_; }
    void setImageURL(std::string url, ImagePtr placeholder);

    [[nodiscard]] Size sizeThatFits(Size limit) const override;
    [[nodiscard]] std::string stateWords() const override;

private:
    friend class RemoteImageLoader;
    // The address and the picture shown for it, without loading anything.
    void showImageURL(std::string url, ImagePtr image);

    ImagePtr image_;
    ImagePtr highlighted_;
    std::string url_;
};

} // namespace ui
