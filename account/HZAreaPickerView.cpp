/*
 * Fills three picker wheels (province, city and district) from the region database and keeps the
 * chosen location in step with them. initWithStyle loads the layout, makes this object the wheels'
 * data source and delegate, and makes the first choice. takeProvince, takeCity and takeDistrict
 * cascade: each refills the list after it and takes that list's first row. didSelectRow runs the
 * cascade from the turned wheel, resets the later wheels to row 0 and tells the weakly held
 * delegate; showInView and cancelPicker slide the view up from the host's bottom and back down.
 */
#include "account/HZAreaPickerView.h"

#include "api/ZQDBManager.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Layout.h"

namespace {

// A failed lookup gives an empty list, so callers treat "no data" and "no children" alike.
std::vector<Region> childrenOf(const std::string& parentID)
{
    return ZQDBManager::regionsWithParent(parentID).value_or(std::vector<Region>{});
}

} // namespace

// Does nothing by default, so a delegate only overrides it when it wants the turns.
void HZAreaPickerDelegate::pickerDidChaneStatus(HZAreaPickerView&) {}

// Registers the layout name "locatePicker" for the weakly held wheel view that locatePicker()
// reads.
HZAreaPickerView::HZAreaPickerView() { outlet("locatePicker", locatePicker_); }

std::shared_ptr<HZAreaPickerView> HZAreaPickerView::initWithStyle(int style,
                                                                  std::weak_ptr<HZAreaPickerDelegate> delegate)
{
    auto picker = std::make_shared<HZAreaPickerView>();
    // The layout loads first so that the outlet to the wheels can be filled before it is read
    // below.
    picker->loadLayout();
    picker->delegate_ = std::move(delegate);
    picker->pickerStyle_ = style;
    if (auto* wheels = picker->locatePicker()) {
        // The picker serves as both data source and delegate; the casts share its ownership, which
        // needs it made with make_shared.
        wheels->setDataSource(std::static_pointer_cast<ui::PickerViewDataSource>(picker));
        wheels->setDelegate(std::static_pointer_cast<ui::PickerViewDelegate>(picker));
    }
    // chooseFirst reloads and selects on the wheels, so it runs after they are wired to this
    // picker.
    picker->chooseFirst();
    return picker;
}

void HZAreaPickerView::loadLayout()
{
    auto root = ui::Layout::load("HZAreaPickerView", *this);
    // Without a layout the view keeps its frame and has no wheels, but chooseFirst still fills the
    // lists.
    if (!root) {
        return;
    }
    // The view takes the layout's own size, and the root fills it and follows its size changes.
    const ui::Size size = root->frame().size;
    setFrame({{0, 0}, size});
    root->setFrame({{0, 0}, size});
    root->setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleHeight);
    addSubview(root);
}

void HZAreaPickerView::chooseFirst()
{
    // With no provinces, location_ stays unset, which location() reports as none.
    provinces_ = childrenOf(ZQDBManager::kProvinceParentID);
    if (provinces_.empty()) {
        return;
    }
    // Row 29 needs at least 30 provinces; with 20 provinces the first row, 0, is taken instead.
    const std::size_t first = provinces_.size() > kFirstProvinceRow ? kFirstProvinceRow : 0;
    takeProvince(first);
    if (auto* wheels = locatePicker()) {
        wheels->reloadAllComponents();
        // takeProvince already took the first city and district, so only the province wheel is
        // moved to the chosen row.
        wheels->selectRow(static_cast<int>(first), 0, false);
    }
}

void HZAreaPickerView::takeProvince(std::size_t row)
{
    const Region& province = provinces_.at(row);
    // The first call creates the location; later calls overwrite it field by field.
    HZLocation& chosen = location_ ? *location_ : location_.emplace();
    chosen.provinceID = province.autoID.text();
    chosen.state = province.name.text();
    // The province's autoID text is the parent key of its cities.
    cities_ = childrenOf(chosen.provinceID);
    // A province without cities clears the city fields and the districts; takeDistrict(0) then
    // finds no row and clears the district as well.
    if (cities_.empty()) {
        chosen.cityID.clear();
        chosen.city.clear();
        areas_.clear();
        takeDistrict(0);
        return;
    }
    takeCity(0);
}

void HZAreaPickerView::takeCity(std::size_t row)
{
    const Region& city = cities_.at(row);
    // Cities exist only after takeProvince, which creates location_, so this dereference relies on
    // that order.
    HZLocation& chosen = *location_;
    chosen.cityID = city.autoID.text();
    chosen.city = city.name.text();
    areas_ = childrenOf(chosen.cityID);
    takeDistrict(0);
}

void HZAreaPickerView::takeDistrict(std::size_t row)
{
    HZLocation& chosen = *location_;
    if (row >= areas_.size()) {
        // A city without districts: no district is chosen.
        region_.reset();
        chosen.areaID.clear();
        chosen.district.clear();
        return;
    }
    // The district's whole row is kept as region_, besides its id and name in the location.
    region_ = areas_[row];
    chosen.areaID = region_->autoID.text();
    chosen.district = region_->name.text();
}

void HZAreaPickerView::resetWheel(int component)
{
    if (auto* wheels = locatePicker()) {
        // Reloads the wheel from the list just taken and shows its first row, animated, matching
        // the row take* chose.
        wheels->reloadComponent(component);
        wheels->selectRow(0, component, true);
    }
}

void HZAreaPickerView::tellDelegate()
{
    // Once the delegate is gone, turns are no longer reported.
    if (auto delegate = delegate_.lock()) {
        delegate->pickerDidChaneStatus(*this);
    }
}

// Always three wheels, whatever pickerStyle_ holds.
int HZAreaPickerView::numberOfComponentsInPickerView(ui::PickerView&) { return 3; }

int HZAreaPickerView::numberOfRowsInComponent(ui::PickerView&, int component)
{
    switch (component) {
    case 0: return static_cast<int>(provinces_.size());
    case 1: return static_cast<int>(cities_.size());
    // Any component past 1 counts as the district wheel.
    default: return static_cast<int>(areas_.size());
    }
}

std::optional<std::string> HZAreaPickerView::titleForRow(const ui::PickerView&, int row, int component)
{
    const auto& rows = component == 0 ? provinces_ : component == 1 ? cities_ : areas_;
    // A row outside the list gets no title rather than an exception.
    if (row < 0 || static_cast<std::size_t>(row) >= rows.size()) {
        return std::nullopt;
    }
    return rows[static_cast<std::size_t>(row)].name.text();
}

void HZAreaPickerView::didSelectRow(ui::PickerView&, int row, int component)
{
    // A negative row is ignored and the delegate is not told.
    if (row < 0) {
        return;
    }
    const auto index = static_cast<std::size_t>(row);
    // A province turn refills cities and districts, so both later wheels reset to row 0; a city
    // turn resets only the district wheel.
    if (component == 0 && index < provinces_.size()) {
        takeProvince(index);
        resetWheel(1);
        resetWheel(2);
    } else if (component == 1 && index < cities_.size()) {
        takeCity(index);
        resetWheel(2);
    } else if (component == 2 && location_) {
        takeDistrict(index);
    }
    // The delegate hears every non-negative turn, even one whose row matched no branch.
    tellDelegate();
}

void HZAreaPickerView::showInView(ui::View& host)
{
    // Starts just below the host's bottom edge; e.g. with a host 600 high and a picker 260 high, y
    // goes from 600 to 340.
    const ui::Size size = frame().size;
    const double hostHeight = host.bounds().height();
    setFrame({0, hostHeight, size.width, size.height});
    // The host holds the view from here on; the animation is tied to it only weakly.
    host.addSubview(sharedSelf());
    ui::Animation::animate(kSlideSeconds, weak_from_this(), [this, hostHeight, size] {
        setFrame({0, hostHeight - size.height, size.width, size.height});
    });
}

void HZAreaPickerView::cancelPicker()
{
    // Slides down by its own height from where it is, and leaves its host when the animation ends,
    // whatever the completion's flag.
    const ui::Rect shown = frame();
    ui::Animation::animate(
        kSlideSeconds, weak_from_this(),
        [this, shown] {
            setFrame({shown.x(), shown.y() + shown.height(), shown.width(), shown.height()});
        },
        [this](bool) { removeFromSuperview(); });
}
