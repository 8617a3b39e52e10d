#pragma once

#include "platform/core/Clock.h"
#include "platform/core/Owner.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A popover menu: a white bubble with an arrow on its top edge pointing at
// `showPoint`, one row per title (with an icon when there is one image name
// per title), shown over the whole window. Choosing a row calls
// `selectRowAtIndex` and closes the menu; a tap elsewhere only closes it.
class KPMenuView : public ui::View, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    using SelectRow = std::function<void(int index)>;

    static constexpr double kRowHeight = 44;
    // The right edge the menu never passes.
    static constexpr double kRightBound = 414;

    explicit KPMenuView(ui::Rect frame = {});
    [[nodiscard]] std::string className() const override { return "KPMenuView"; }

    // A menu at the point with the titles and, optionally, image names.
    [[nodiscard]] static std::shared_ptr<KPMenuView> initWithPoint(ui::Point point, std::vector<std::string> titles,
                                                                   std::optional<std::vector<std::string>> images);

    [[nodiscard]] ui::Rect getViewFrame() const;
    void show();
    void dismiss() { dismiss(true); }
    void dismiss(bool animated);

    [[nodiscard]] ui::Color borderColor() const { return borderColor_; }
    void setBorderColor(ui::Color color) { borderColor_ = color; }
    [[nodiscard]] const SelectRow& selectRowAtIndex() const { return selectRowAtIndex_; }
    // The row callback; it does nothing once `owner` (the screen that opened
    // the menu) is gone.
    void setSelectRowAtIndex(core::Owner owner, SelectRow callback);
    // The rows, made on first use.
    [[nodiscard]] const ui::TableViewPtr& tableView();
    [[nodiscard]] const std::vector<std::string>& titleArray() const { return titleArray_; }
    void setTitleArray(std::vector<std::string> titles) { titleArray_ = std::move(titles); }
    [[nodiscard]] const std::optional<std::vector<std::string>>& imageArray() const { return imageArray_; }
    void setImageArray(std::optional<std::vector<std::string>> images) { imageArray_ = std::move(images); }
    [[nodiscard]] ui::Point showPoint() const { return showPoint_; }
    void setShowPoint(ui::Point point) { showPoint_ = point; }
    // The overlay while the menu shows (the window owns it, and it the menu).
    [[nodiscard]] std::shared_ptr<ui::Button> handerView() const { return handerView_.lock(); }

    [[nodiscard]] int numberOfRowsInSection(ui::TableView& table, int section) override;
    [[nodiscard]] ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView& table, ui::IndexPath path) override;
    [[nodiscard]] std::optional<double> heightForRowAtIndexPath(ui::TableView& table, ui::IndexPath path) override;
    void didSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath path) override;

    void drawRect(ui::DrawContext& context, ui::Rect rect) override;
    // Touches on the bubble outside the rows stay with the menu.
    bool handleTap(ui::Point point) override;

private:
    [[nodiscard]] bool showsImages() const;
    [[nodiscard]] double menuWidth() const;
    [[nodiscard]] double menuHeight() const;
    // The rows' list under the arrow's band, as the menu's frame is now.
    [[nodiscard]] ui::Rect listFrame() const;
    // Takes the overlay, with the menu in it, off the window.
    void takeOff();
    // Runs the step after the delay while the menu is alive.
    void later(core::Millis delay, std::function<void()> step);

    ui::Color borderColor_ = ui::Color::rgb(200, 199, 204);
    SelectRow selectRowAtIndex_;
    ui::TableViewPtr tableView_;
    std::vector<std::string> titleArray_;
    std::optional<std::vector<std::string>> imageArray_;
    ui::Point showPoint_;
    std::weak_ptr<ui::Button> handerView_;
};
