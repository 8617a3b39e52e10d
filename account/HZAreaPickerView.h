#pragma once

#include "account/HZLocation.h"
#include "api/Region.h"
#include "platform/ui/LayoutOwner.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/View.h"

#include <memory>
#include <optional>
#include <vector>

class HZAreaPickerView;

// Hears each turn of the area picker's wheels. Held weakly.
class HZAreaPickerDelegate {
public:
    virtual ~HZAreaPickerDelegate() = default;
    virtual void pickerDidChaneStatus(HZAreaPickerView& picker);
};

// Three wheels, province, city and district, filled from the region
// database, that slide up from the bottom of the view showing them. The
// first choice is the thirtieth province (the first when there are fewer),
// its first city and that city's first district. Turning a wheel fills the
// wheels after it from their first rows and tells the delegate.
class HZAreaPickerView : public ui::View,
                         public ui::LayoutOwner,
                         public ui::PickerViewDataSource,
                         public ui::PickerViewDelegate {
public:
    // The three-wheel style, the only one the app uses.
    static constexpr int kProvinceCityDistrict = 1;
    // The province row chosen first when the database holds that many.
    static constexpr int kFirstProvinceRow = 29;
    static constexpr double kSlideSeconds = 0.3;

    // The picker from its layout "HZAreaPickerView", with its first choice made.
    [[nodiscard]] static std::shared_ptr<HZAreaPickerView> initWithStyle(int style,
                                                                         std::weak_ptr<HZAreaPickerDelegate> delegate);
    HZAreaPickerView();
    [[nodiscard]] std::string className() const override { return "HZAreaPickerView"; }

    // Placed just below the host's bottom edge, then slid up onto it.
    void showInView(ui::View& host);
    // Slides out of sight, then leaves its host.
    void cancelPicker();

    // The current choice; none when the database gave no province.
    [[nodiscard]] const std::optional<HZLocation>& location() const { return location_; }
    // The chosen district's row; none when the city has no districts.
    [[nodiscard]] const std::optional<Region>& region() const { return region_; }
    [[nodiscard]] int pickerStyle() const { return pickerStyle_; }
    void setDelegate(std::weak_ptr<HZAreaPickerDelegate> delegate) { delegate_ = std::move(delegate); }
    [[nodiscard]] ui::PickerView* locatePicker() const { return locatePicker_.lock().get(); }
    [[nodiscard]] const std::vector<Region>& provinces() const { return provinces_; }
    [[nodiscard]] const std::vector<Region>& cities() const { return cities_; }
    [[nodiscard]] const std::vector<Region>& areas() const { return areas_; }

    [[nodiscard]] int numberOfComponentsInPickerView(ui::PickerView& pickerView) override;
    [[nodiscard]] int numberOfRowsInComponent(ui::PickerView& pickerView, int component) override;
    [[nodiscard]] std::optional<std::string> titleForRow(const ui::PickerView& pickerView, int row,
                                                         int component) override;
    void didSelectRow(ui::PickerView& pickerView, int row, int component) override;

private:
    void loadLayout();
    void chooseFirst();
    // The province at the row, its first city and that city's first district.
    void takeProvince(std::size_t row);
    // The city at the row and its first district.
    void takeCity(std::size_t row);
    void takeDistrict(std::size_t row);
    void resetWheel(int component);
    void tellDelegate();

    std::weak_ptr<HZAreaPickerDelegate> delegate_;
    int pickerStyle_ = kProvinceCityDistrict;
    std::optional<Region> region_;
    std::optional<HZLocation> location_;
    std::weak_ptr<ui::PickerView> locatePicker_;
    std::vector<Region> provinces_;
    std::vector<Region> cities_;
    std::vector<Region> areas_;
};
