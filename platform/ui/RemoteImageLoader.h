#pragma once

#include "platform/core/Clock.h"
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
// HTTP client's worker thread; the picture's bytes are checked on a worker
// of their own (PictureCheck) and the picture is set on the main run loop.
// A picture once loaded is kept by address and shown at once next time; an
// address whose picture was refused is remembered for the session and not
// asked for again; one whose fetch failed is asked for again later.
class RemoteImageLoader {
public:
    // The picture, or null when none came (the placeholder stays).
    using Completion = std::function<void(ImagePtr image)>;
    static constexpr int kTimeoutMs = 15000;
    // The most bytes a picture's answer may hold; a longer one is not read.
    static constexpr std::size_t kPictureLimit = std::size_t{4} << 20;
    // How long an address whose fetch failed is not asked for again, on
    // the app's clock: a list scrolled or drawn again does not ask at once.
    static constexpr core::Millis kAskAgainAfterMs = 5000;

    [[nodiscard]] static RemoteImageLoader& shared();

    // Shows the placeholder now and the picture at `url` when it has come.
    // The view is held weakly: nothing happens once it is gone, nor when it
    // was given another address or picture meanwhile (a reused cell). Only
    // http and https addresses are asked for, each once at a time however
    // many views wait for it. Any other address, a failed fetch, and a
    // picture refused leave the placeholder (and `done` gets null). A
    // picture is refused when its answer is longer than kPictureLimit or is
    // not a PNG or JPEG picture the image reader may read: its address is
    // refused from then on without asking. A fetch that failed (an answer
    // that is no success, no connection, a time-out, a transfer dropped on
    // the way, a check of its bytes that itself failed) is asked for again
    // when a view next shows the address, once kAskAgainAfterMs have passed
    // since it failed; before that the view keeps the placeholder without
    // asking.
    void load(ImageView& view, const std::string& url, ImagePtr placeholder, Completion done = {});
    [[nodiscard]] ImagePtr cached(const std::string& url) const;
    [[nodiscard]] bool isRefused(const std::string& url) const { return refused_.count(url) != 0; }
    // Whether the address's last fetch failed too recently to ask again now.
    [[nodiscard]] bool isResting(const std::string& url) const;
    // Pictures asked for whose picture has not been handed out yet.
    [[nodiscard]] std::size_t pendingCount() const { return waiting_.size(); }
    // Forgets the pictures kept, the addresses refused or resting and the views waiting.
    void clearCache();

private:
    // Why no picture came for an address.
    enum class Miss { Refused, Failed };

    // Hands the picture (or null) to every view waiting for the address;
    // with no picture, the address is remembered as `miss` says.
    void finish(const std::string& url, const ImagePtr& image, Miss miss);
    void arrived(const std::string& url, int status, std::string body);

    std::map<std::string, ImagePtr> cache_;
    std::set<std::string> refused_;
    // When each address's last failed fetch failed, on the app's clock.
    std::map<std::string, core::Millis> failedAt_;
    // The views' hand-backs waiting for each address asked for.
    std::map<std::string, std::vector<Completion>> waiting_;
    // Changes when the cache is cleared: what was asked before is dropped.
    unsigned generation_ = 0;
    PictureCheck check_;
};

} // namespace ui
