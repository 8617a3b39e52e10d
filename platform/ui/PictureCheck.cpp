/*
 * Builds a job that copies the bytes into core::Data, refuses them through core::ImageGuard or
 * else decodes them with Image::fromData, and hands back a call to `checked`. The job goes to the
 * worker together with alive_.
 */
#include "platform/ui/PictureCheck.h"

#include "platform/core/ImageGuard.h"

#include <utility>

namespace ui {

PictureCheck::~PictureCheck()
{
    alive_.reset(); // the pictures still waiting are not checked
}

void PictureCheck::check(std::string name, std::string bytes, Checked checked, Failed failed)
{
    std::string what = "check the picture " + name;
    auto job = [name = std::move(name), bytes = std::move(bytes), checked = std::move(checked)]() mutable {
        const core::Data data(bytes.begin(), bytes.end());
        // The string copy is freed as soon as it is copied.
        bytes.clear();
        ImagePtr image = core::ImageGuard::refusal(data) ? nullptr : Image::fromData(name, data);
        return core::WorkerThread::HandBack([image = std::move(image), checked = std::move(checked)] {
            if (checked) {
                checked(image);
            }
        });
    };
    worker_.run(alive_, std::move(what), std::move(job), std::move(failed));
}

} // namespace ui
