#include "platform/ui/RemoteImageLoader.h"

#include "platform/core/Owner.h"
#include "platform/core/Url.h"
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
    view.showImageURL(url, std::move(placeholder));
    if (!core::Url::isWebAddress(url)) {
        if (done) {
            done(nullptr);
        }
        return;
    }
    // Only while the view lives and still shows the address.
    auto finish = core::whileAlive(view.weak_from_this(), [shown = &view, url, done](ImagePtr image) {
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
    sharedHttpClient().get(
        url, kTimeoutMs,
        [this, url, finish](int status, const std::string&, const std::string& body) {
            arrived(url, status, body);
            finish(cached(url));
        },
        [finish](const net::Error&) { finish(nullptr); }, kPictureLimit);
}

ImagePtr RemoteImageLoader::cached(const std::string& url) const
{
    auto it = cache_.find(url);
    return it == cache_.end() ? nullptr : it->second;
}

void RemoteImageLoader::arrived(const std::string& url, int status, const std::string& body)
{
    if (status < 200 || status >= 300) {
        return;
    }
    if (auto image = Image::fromData(url, core::Data(body.begin(), body.end()))) {
        cache_[url] = std::move(image);
    }
}

} // namespace ui
