#pragma once

#include "platform/ui/ImageView.h"

#include <functional>
#include <memory>

// A picture the user can drag about, such as the activity badge: a touch
// brings it to the front of its superview, and moving the finger moves it
// along, never past its superview's edges. The view keeps the point where
// the finger took hold of it, so once the finger has gone past an edge the
// view follows again only when the finger comes back to that hold. The
// caller sets its image, adds its own tap recogniser and adds it to a view.
class ZQDargImageView : public ui::ImageView {
public:
    explicit ZQDargImageView(ui::Rect frame);
    // The activity badge "活动" of the quote forms: 98 points square near
    // the screen's bottom right corner, the image "12activity", `tapped`
    // on a tap.
    [[nodiscard]] static std::shared_ptr<ZQDargImageView> activityBadge(std::function<void()> tapped);
    // Where the activity badge stands until it is dragged, in its screen's view.
    [[nodiscard]] static ui::Rect activityBadgeFrame();
    [[nodiscard]] std::string className() const override { return "ZQDargImageView"; }

    void touchesBegan(const ui::Touch& touch) override;
    void touchesMoved(const ui::Touch& touch) override;

    // Where the finger took hold, in the view's own coordinates.
    [[nodiscard]] ui::Point startPoint() const { return startPoint_; }

private:
    ui::Point startPoint_;
};
