#pragma once

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"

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

    [[nodiscard]] static RemoteImageLoader& shared();

    // Shows the placeholder now and the picture at `url` when it has come.
    // The view is held weakly: nothing happens once it is gone, nor when it
    // was given another address meanwhile (a reused cell). An answer that
    // is not a PNG or JPEG picture leaves the placeholder.
    void load(ImageView& view, const std::string& url, ImagePtr placeholder, Completion done = {});
    [[nodiscard]] ImagePtr cached(const std::string& url) const;
    void clearCache() { cache_.clear(); }

private:
    void arrived(const std::string& url, int status, const std::string& body);

    std::map<std::string, ImagePtr> cache_;
};

} // namespace ui
