#pragma once

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PictureCheck.h"

#include <cstddef>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace ui {

// Loads pictures from the network into image views, through the shared
// HTTP client's worker thread; the picture's bytes are checked on a worker of
// their own (PictureCheck) and the picture is set on the main run loop.
// A picture once loaded is kept by address and shown at once next time; an
// address whose answer was refused is remembered for the session and not
// asked for again.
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
    // http and https addresses are asked for, each once at a time however
    // many views wait for it. Any other address, an answer that is no
    // success, one longer than kPictureLimit, and one that is not a PNG or
    // JPEG picture the image reader may read leave the placeholder (and
    // `done` gets null); the address of such an answer is refused from then
    // on without asking. An address that got no answer at all (no
    // connection, a time-out) is asked for again next time.
    void load(ImageView& view, const std::string& url, ImagePtr placeholder, Completion done = {});
    [[nodiscard]] ImagePtr cached(const std::string& url) const;
    [[nodiscard]] bool isRefused(const std::string& url) const { return refused_.count(url) != 0; }
    // Pictures asked for whose picture has not been handed out yet.
    [[nodiscard]] std::size_t pendingCount() const { return waiting_.size(); }
    // Forgets the pictures kept, the addresses refused and the views waiting.
    void clearCache();

private:
    // Hands the picture (or null) to every view waiting for the address;
    // a null picture refuses the address when `refuse` says so.
    void finish(const std::string& url, const ImagePtr& image, bool refuse);
    void arrived(const std::string& url, int status, std::string body);

    std::map<std::string, ImagePtr> cache_;
    std::set<std::string> refused_;
    // The views' hand-backs waiting for each address asked for.
    std::map<std::string, std::vector<Completion>> waiting_;
    // Changes when the cache is cleared: what was asked before is dropped.
    unsigned generation_ = 0;
    PictureCheck check_;
};

} // namespace ui
