#include "platform/ui/RemoteImageLoader.h"

#include "platform/ui/SharedHttpClient.h"

namespace ui {

namespace {

// The view, if it still lives and still shows the address.
std::shared_ptr<ImageView> stillWaiting(const std::weak_ptr<View>& weak, const std::string& url)
{
    auto view = std::dynamic_pointer_cast<ImageView>(weak.lock());
    if (!view || view->imageURL() != url) {
        return nullptr;
    }
    return view;
}

} // namespace

RemoteImageLoader& RemoteImageLoader::shared()
{
    static RemoteImageLoader loader;
    return loader;
}

void RemoteImageLoader::load(ImageView& view, const std::string& url, ImagePtr placeholder, Completion done)
{
    if (auto image = cached(url)) {
        view.setImageURL(url, image);
        if (done) {
            done(image);
        }
        return;
    }
    view.setImageURL(url, std::move(placeholder));
    std::weak_ptr<View> weak = view.sharedSelf();
    auto finish = [weak, url, done](ImagePtr image) {
        auto shown = stillWaiting(weak, url);
        if (!shown) {
            return;
        }
        if (image) {
            shown->setImage(image);
        }
        if (done) {
            done(image);
        }
    };
    sharedHttpClient().get(
        url, kTimeoutMs,
        [this, url, finish](int status, const std::string&, const std::string& body) {
            arrived(url, status, body);
            finish(cached(url));
        },
        [finish](const net::Error&) { finish(nullptr); });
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
