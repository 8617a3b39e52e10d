#pragma once

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"

#include <cstddef>
#include <functional>
#include <map>
#include <string>

namespace ui {

// Loads pictures from the network into image views, through the shared
// HTTP client's worker thread; the picture is set on the main run loop.
// A picture once loaded is kept by address and shown at once next time.
class RemoteImageLoader {
public:
    // The picture, or null when none came (the placeholder stays).
    using Completion = std::function<void(ImagePtr image)>;
    static constexpr int kTimeoutMs = 15000;
    // The most bytes a picture's answer may hold; a longer one is not read.
    static constexpr std::size_t kPictureLimit = std::size_t{4} << 20;

    [[nodiscard]] static RemoteImageLoader& shared();

    // Shows the placeholder now and the picture at `url` when it has come.
    // The view is held weakly: nothing happens once it is gone, nor when it
    // was given another address or picture meanwhile (a reused cell). Only
    // http and https addresses are asked for; any other address, an answer
    // longer than kPictureLimit, and one that is not a PNG or JPEG picture
    // leave the placeholder (and `done` gets null).
    void load(ImageView& view, const std::string& url, ImagePtr placeholder, Completion done = {});
    [[nodiscard]] ImagePtr cached(const std::string& url) const;
    void clearCache() { cache_.clear(); }

private:
    void arrived(const std::string& url, int status, const std::string& body);

    std::map<std::string, ImagePtr> cache_;
};

} // namespace ui
