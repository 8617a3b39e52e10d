#pragma once

#include "platform/ui/Image.h"
#include "platform/ui/View.h"

#include <string>

namespace ui {

// Shows a picture. Remote loading (done by the network layer) sets the
// address and, when the answer comes, the picture; until then the
// placeholder shows. Image views take no touches by default.
class ImageView : public View {
public:
    ImageView();
    explicit ImageView(Rect frame);
    explicit ImageView(ImagePtr image);
    [[nodiscard]] std::string className() const override { return "ImageView"; }

    [[nodiscard]] ImagePtr image() const { return image_; }
    void setImage(ImagePtr image) { image_ = std::move(image); }
    [[nodiscard]] ImagePtr highlightedImage() const { return highlighted_; }
    void setHighlightedImage(ImagePtr image) { highlighted_ = std::move(image); }
    // The remote address being shown, with the placeholder set meanwhile.
    [[nodiscard]] const std::string& imageURL() const { return url_; }
    void setImageURL(std::string url, ImagePtr placeholder);

    [[nodiscard]] Size sizeThatFits(Size limit) const override;
    [[nodiscard]] std::string stateWords() const override;

private:
    ImagePtr image_;
    ImagePtr highlighted_;
    std::string url_;
};

} // namespace ui
