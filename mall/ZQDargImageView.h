#pragma once

#include "platform/ui/ImageView.h"

// A picture the user can drag about, such as the activity badge: a touch
// brings it to the front of its superview, and moving the finger moves it
// along, never past its superview's edges. The caller sets its image,
// adds its own tap recogniser and adds it to a view.
class ZQDargImageView : public ui::ImageView {
public:
    explicit ZQDargImageView(ui::Rect frame);
    [[nodiscard]] std::string className() const override { return "ZQDargImageView"; }

    void touchesBegan(const ui::Touch& touch) override;
    void touchesMoved(const ui::Touch& touch) override;
};
