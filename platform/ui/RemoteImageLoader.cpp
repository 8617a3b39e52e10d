/*
 * Shows a cached picture at once; otherwise it fetches the address once through the shared HTTP
 * client, passes the body to the picture check and records what became of it. load puts each
 * view's guarded hand-back under the address in waiting_ and starts a fetch only for the first one
 * waiting. arrived and finish complete the fetch: finish files the address as cached, refused or
 * failed-at-now, then calls every queued hand-back. Each asynchronous callback captures
 * generation_ when its request starts and does nothing once clearCache has bumped it. A result
 * from before a clear therefore neither refills the maps nor reaches views.
 */
#include "platform/ui/RemoteImageLoader.h"

#include "platform/core/Owner.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Url.h"
#include "platform/net/Error.h"
#include "platform/ui/SharedHttpClient.h"

namespace ui {

RemoteImageLoader& RemoteImageLoader::shared()
{
    static RemoteImageLoader loader;
    return loader;
}

void RemoteImageLoader::load(ImageView& view, const std::string& url, ImagePtr placeholder, Completion done)
{
    if (auto image = cached(url)) {
        view.showImageURL(url, image);
        if (done) {
            done(image);
        }
        return;
    }
    // The view takes the address before any early return, so the hand-back's address check below
    // compares against this url.
    view.showImageURL(url, std::move(placeholder));
    // Refused addresses and those still resting after a failure end here with null, so nothing is
    // queued for them.
    if (!core::Url::isWebAddress(url) || isRefused(url) || isResting(url)) {
        if (done) {
            done(nullptr);
        }
        return;
    }
    // Only while the view lives and still shows the address.
    auto shown = core::whileAlive(view.weak_from_this(), [shown = &view, url, done](ImagePtr image) {
        // A reused cell given another address drops this result, and `done` is not called either.
        if (shown->imageURL() != url) {
            return;
        }
        if (image) {
            shown->showImageURL(url, image);
        }
        if (done) {
            done(image);
        }
    });
    auto& waiting = waiting_[url];
    waiting.push_back(std::move(shown));
    // Later views ride on the first fetch: three cells showing one url make one GET and get three
    // hand-backs.
    if (waiting.size() > 1) {
        return; // asked for already
    }
    const unsigned generation = generation_;
    sharedHttpClient().get(
        url, kTimeoutMs,
        [this, url, generation](int status, const std::string&, std::string body) {
            if (generation == generation_) {
                arrived(url, status, std::move(body));
            }
        },
        [this, url, generation](const net::Error& error) {
            if (generation == generation_) {
                // An answer over kPictureLimit is refused for the session; any other network error
                // rests the address for kAskAgainAfterMs.
                finish(url, nullptr, error.code == net::code::kDataLengthExceedsMaximum ? Miss::Refused : Miss::Failed);
            }
        },
        kPictureLimit);
}

ImagePtr RemoteImageLoader::cached(const std::string& url) const
{
    auto it = cache_.find(url);
    return it == cache_.end() ? nullptr : it->second;
}

bool RemoteImageLoader::isResting(const std::string& url) const
{
    const auto failed = failedAt_.find(url);
    // For example, a failure at 10000 ms is still resting at 14000 (4000 < 5000) and may be asked
    // for again from 15000.
    return failed != failedAt_.end() && core::RunLoop::main().now() - failed->second < kAskAgainAfterMs;
}

void RemoteImageLoader::clearCache()
{
    cache_.clear();
    refused_.clear();
    failedAt_.clear();
    waiting_.clear();
    // Any fetch or check still running sees a different generation when it ends and drops its
    // result.
    ++generation_;
}

void RemoteImageLoader::arrived(const std::string& url, int status, std::string body)
{
    // Any status outside 200..299 counts as a failed fetch, not a refusal, so the address may be
    // asked for again later.
    if (status < 200 || status >= 300) {
        finish(url, nullptr, Miss::Failed);
        return;
    }
    const unsigned generation = generation_;
    // A check that failed says nothing of the picture: it is asked for again, as after a failed fetch.
    check_.check(
        url, std::move(body),
        [this, url, generation](ImagePtr image) {
            if (generation == generation_) {
                // A null picture from a check that ran means the bytes were no readable picture,
                // so the address is refused.
                finish(url, image, Miss::Refused);
            }
        },
        [this, url, generation](const std::string&) {
            if (generation == generation_) {
                finish(url, nullptr, Miss::Failed);
            }
        });
}

void RemoteImageLoader::finish(const std::string& url, const ImagePtr& image, Miss miss)
{
    // Erased first, so a later success or refusal ends the resting state.
    failedAt_.erase(url);
    if (image) {
        cache_[url] = image;
    } else if (miss == Miss::Refused) {
        refused_.insert(url);
    } else {
        failedAt_[url] = core::RunLoop::main().now();
    }
    auto it = waiting_.find(url);
    if (it == waiting_.end()) {
        return;
    }
    // The queue is moved out and erased before the calls, so a hand-back that loads the same
    // address again starts a fresh queue.
    const auto waiting = std::move(it->second);
    waiting_.erase(it);
    for (const auto& shown : waiting) {
        shown(image);
    }
}

} // namespace ui
