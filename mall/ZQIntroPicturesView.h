#pragma once

#include "platform/ui/ScrollView.h"

#include <memory>
#include <string>
#include <vector>

// The introduction pictures of a mall category over the whole window,
// above the tab bar: a dark paging scroll view with one framed picture per
// page, each with a close button on its top right corner. A tap anywhere
// on it, or on a close button, takes it away.
class ZQIntroPicturesView : public ui::ScrollView {
public:
    // The overlay's tag on the window.
    static constexpr int kTag = 300;
    // Picture i carries the tag kPictureTag + i.
    static constexpr int kPictureTag = 100;
    static constexpr double kPictureWidth = 277;
    static constexpr double kPictureHeight = 392;
    static constexpr double kCloseSize = 35;

    explicit ZQIntroPicturesView(ui::Rect frame);
    [[nodiscard]] std::string className() const override { return "ZQIntroPicturesView"; }

    // Puts the pictures at these addresses on the key window; null when the
    // app has no window.
    static std::shared_ptr<ZQIntroPicturesView> show(const std::vector<std::string>& addresses);
    // Takes the overlay (the window's view of tag kTag) off the window.
    static void hideAD();

private:
    void addPicture(int index, const std::string& address);
};
