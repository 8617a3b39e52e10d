/*
 * Lets the user pick a city station. On load it starts locating and requests the station list. A
 * location fix is reverse-geocoded into the location section's row. The list fills the station
 * section and preselects the stored or default station. A tap goes through choose: logged in, the
 * server's home city is updated first; otherwise the session's local city is set directly. Then
 * take schedules autoReturn, which calls backBlock_ once and pops the screen. chosenPath_ allows
 * one choice per visit, and keepFormerStation releases it when the update fails.
 */
#include "quote/ZQCityStationSelVC.h"

#include "api/ZQUserInfoAD.h"
#include "platform/core/Log.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/sdk/Geocoder.h"
#include "platform/sdk/LocationManager.h"
#include "platform/ui/Animation.h"
#include "platform/ui/BorderLine.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "quote/ZQCityCell.h"
#include "shell/VersionCompare.h"
#include "shell/ZQUtils.h"

namespace {

constexpr const char* kCityMark = "市";

// The locality less a closing "市": "杭州市" is the station "杭州".
std::string cityWithoutMark(std::string city)
{
    const std::string mark = kCityMark;
    // Byte-wise suffix test on the text: only a trailing mark is cut, and a shorter name or a name
    // without the mark comes back unchanged.
    if (city.size() >= mark.size() && city.compare(city.size() - mark.size(), mark.size(), mark) == 0) {
        city.erase(city.size() - mark.size());
    }
    return city;
}

void post(const char* name, const std::shared_ptr<Station>& station)
{
    // Posts the station as a model value on the default center under the given name.
    core::NotificationCenter::defaultCenter().post(name, core::Value::model(station));
}

} // namespace

ZQCityStationSelVC::ZQCityStationSelVC() = default;

void ZQCityStationSelVC::viewDidLoad()
{
    ZQBaseTableViewController::viewDidLoad();
    setTitle("选择城市");
    startLocating();
    stationListHttp_ = StationListHttp::create();
    editUserInfoHttp_ = ZQUpdateInfoHttp::create();
    // Registered so dequeueReusableCell always yields a ZQCityCell; cellForRowAtIndexPath relies
    // on this for its static cast.
    tableView()->registerCell(ZQCityCell::kIdentifier, [] { return std::make_shared<ZQCityCell>(); });
    tableView()->setTableFooterView(std::make_shared<ui::View>());
    requestForCityStationList();
}

void ZQCityStationSelVC::startLocating()
{
    auto location = sdk::LocationManager::shared();
    // When-in-use authorization is requested only on system 8.0 or later.
    if (systemIsAtLeast("8.0")) {
        location->requestWhenInUseAuthorization();
    }
    location->setDesiredAccuracy(sdk::LocationManager::kAccuracyBest);
    location->requestLocation(whileAlive(&ZQCityStationSelVC::located));
}

void ZQCityStationSelVC::located(std::optional<sdk::Coordinate> fix)
{
    // Where the phone is stays out of the log.
    if (!fix) {
        // Logs only that there was no fix.
        core::Log::line("locError: no location fix");
        return;
    }
    // Stops updates after the first fix, keeps it, and reverse-geocodes it into a city.
    sdk::LocationManager::shared()->stopUpdatingLocation();
    aLocation_ = fix;
    sdk::Geocoder::shared()->reverseGeocode(*fix, whileAlive(&ZQCityStationSelVC::geocoded));
}

void ZQCityStationSelVC::geocoded(std::optional<std::string> city)
{
    // Ignores empty results and any result arriving after a choice, so the location row is not
    // overwritten once take has set it.
    if (!city || city->empty() || chosenPath_) {
        return;
    }
    locationCity_ = cityWithoutMark(std::move(*city));
    tableView()->reloadData();
    // Reapplies the stored or default selection after the reload.
    setDefaultSelection();
}

void ZQCityStationSelVC::requestForCityStationList()
{
    stationListHttp_->parameter()->setToken(ZQUserInfoAD::defaultUserInfoAD().userZQToken());
    send(stationListHttp_, {.spinner = "加载中...", .valid = [this](StationListHttp&) { stationsAnswered(); }});
}

void ZQCityStationSelVC::stationsAnswered()
{
    const auto stations = stationListHttp_->resultModel()->stations().list();
    // A missing or empty list leaves the data source and the table unchanged.
    if (!stations || stations->empty()) {
        return;
    }
    setDataSource(std::make_shared<core::List>(*stations));
    tableView()->reloadData();
    setDefaultSelection();
}

void ZQCityStationSelVC::setDefaultSelection()
{
    const auto& session = ZQUserInfoAD::defaultUserInfoAD();
    // Logged in, the user's city name is used; otherwise the local one. When that value is empty,
    // rows with IsDefault 1 are selected instead.
    const core::Value& stored = ZQUserInfoAD::isLogin() ? session.userCityName() : session.localCityName();
    const bool byDefault = core::isEmptyValue(stored);
    // Selects each matching station row without scrolling; when nothing matches, the selection is
    // left as it is.
    for (int index = 0; index < stationCount(); ++index) {
        const auto station = stationAt(index);
        const bool matches =
            byDefault ? station->IsDefault().intValue() == 1 : station->CityStationName().text() == stored.text();
        if (matches) {
            tableView()->selectRowAtIndexPath({kStationSection, index}, false, ui::TableView::ScrollPosition::None);
        }
    }
}

int ZQCityStationSelVC::numberOfSectionsInTableView(ui::TableView&) { return 2; }

int ZQCityStationSelVC::numberOfRowsInSection(ui::TableView&, int section)
{
    // The location section always has one row.
    return section == kLocationSection ? 1 : stationCount();
}

ui::TableViewCellPtr ZQCityStationSelVC::cellForRowAtIndexPath(ui::TableView& table, ui::IndexPath path)
{
    auto cell = std::static_pointer_cast<ZQCityCell>(table.dequeueReusableCell(ZQCityCell::kIdentifier, path));
    if (path.section == kLocationSection) {
        cell->textLabel().setText(locationCity_);
        // The location row always shows its tick; station rows show theirs through
        // ZQCityCell::setSelected.
        cell->flagIV()->setHidden(false);
    } else {
        cell->textLabel().setText(stationAt(path.row)->CityStationName().text());
    }
    return cell;
}

std::optional<double> ZQCityStationSelVC::heightForHeaderInSection(ui::TableView&, int) { return kHeaderHeight; }

ui::ViewPtr ZQCityStationSelVC::viewForHeaderInSection(ui::TableView&, int section)
{
    // Section headers span the screen width, with a grey background, half-point lines above and
    // below, and a 14-point title.
    auto header = std::make_shared<ui::View>(ui::Rect(0, 0, ZQUtils::GetScreeWidth(), kHeaderHeight));
    header->setBackgroundColor(ui::Color::rgb(240, 241, 241));
    ui::addBorderLine(*header, ui::Edge::Top, 0.5, ui::Color::rgb(220, 220, 220));
    ui::addBorderLine(*header, ui::Edge::Bottom, 0.5, ui::Color::rgb(220, 220, 220));
    auto label = std::make_shared<ui::Label>(ui::Rect(15, 11, 300, 18));
    label->setBackgroundColor(ui::Color::clear());
    label->setTextColor(ui::Color::darkGray());
    label->setFont(ui::Font::system(14));
    label->setText(section == kLocationSection ? "GPS定位城市" : "已开通服务城市");
    header->addSubview(label);
    return header;
}

void ZQCityStationSelVC::didSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath path)
{
    if (chosenPath_) {
        // One choice per visit: the row of the choice stays selected.
        table.selectRowAtIndexPath(*chosenPath_, false, ui::TableView::ScrollPosition::None);
        return;
    }
    if (path.section == kLocationSection) {
        // The location row chooses the station named like the located city.
        tapLocationRow(table);
        return;
    }
    // A station row passes its own index and path.
    choose(stationAt(path.row), path.row, path);
}

void ZQCityStationSelVC::tapLocationRow(ui::TableView& table)
{
    // Before any city is located, a tap on the location row is undone.
    if (locationCity_.empty()) {
        table.deselectRowAtIndexPath({kLocationSection, 0}, false);
        return;
    }
    // The first station whose name equals the located city is chosen, recorded under the location
    // row's path.
    for (int index = 0; index < stationCount(); ++index) {
        const auto station = stationAt(index);
        if (station->CityStationName().text() == locationCity_) {
            choose(station, index, {kLocationSection, 0});
            return;
        }
    }
}

void ZQCityStationSelVC::choose(const std::shared_ptr<Station>& station, int index, ui::IndexPath path)
{
    // Set before any request, so further taps are refused until keepFormerStation clears it.
    chosenPath_ = path;
    cityNum_ = index;
    if (ZQUserInfoAD::isLogin()) {
        requestForChangeStation(station);
        return;
    }
    // Not logged in: the session's local city is set directly, with no server call.
    auto& session = ZQUserInfoAD::defaultUserInfoAD();
    session.setLocalCityID(station->CityStationID());
    session.setLocalCityName(station->CityStationName());
    take(*station);
    post("pkoStationChange", station);
}

void ZQCityStationSelVC::requestForChangeStation(const std::shared_ptr<Station>& station)
{
    editUserInfoHttp_->parameter()->setToken(ZQUserInfoAD::defaultUserInfoAD().userZQToken());
    // Sends the new home city id; the session changes only on a valid answer.
    editUserInfoHttp_->parameter()->setHomeCityID(station->CityStationID());
    send(editUserInfoHttp_, {.spinner = "加载中...",
                             .valid =
                                 [this, station](ZQUpdateInfoHttp&) {
                                     auto& session = ZQUserInfoAD::defaultUserInfoAD();
                                     session.setUserCityID(station->CityStationID());
                                     session.setUserCityName(station->CityStationName());
                                     // On success, the session's user city is set, a message is
                                     // shown, both notifications are posted, and then the return
                                     // is scheduled.
                                     showText("切换城市站成功！");
                                     post("pkoStationChange", station);
                                     post("UserInfoChanged", station);
                                     take(*station);
                                 },
                             .invalid = [this](ZQUpdateInfoHttp&) { keepFormerStation(); },
                             .failed = [this](const net::Error&) { keepFormerStation(); }});
}

void ZQCityStationSelVC::take(const Station& station)
{
    // The location row's text becomes the chosen name; backBlock_ later receives it with the id.
    locationCity_ = station.CityStationName().text();
    CityStationID_ = station.CityStationID().text();
    // autoReturn runs after kReturnDelayMs on the main run loop, posted with the screen's weak
    // pointer.
    core::RunLoop::main().postAfter(kReturnDelayMs, weak_from_this(), [this] { autoReturn(); });
}

void ZQCityStationSelVC::keepFormerStation()
{
    // Unlocks the choice, clears the current selection and reselects the stored or default
    // station.
    chosenPath_.reset();
    if (const auto selected = tableView()->indexPathForSelectedRow()) {
        tableView()->deselectRowAtIndexPath(*selected, false);
    }
    setDefaultSelection();
}

void ZQCityStationSelVC::autoReturn()
{
    // returned_ makes autoReturn act only once, even if take runs again.
    if (returned_) {
        return;
    }
    returned_ = true;
    if (backBlock_) {
        // backBlock_ gets the name and id before the pop.
        backBlock_(locationCity_, CityStationID_);
    }
    auto* navigation = navigationController();
    // Pops only while this screen is on top, so a screen pushed above it is never popped.
    if (!navigation || navigation->topViewController() != this) {
        return;
    }
    ui::Animation::animate(0.5, weak_from_this(), [navigation] { navigation->popViewControllerAnimated(true); });
}

// Index is the row within the station section.
std::shared_ptr<Station> ZQCityStationSelVC::stationAt(int index) { return rowAt<Station>({kStationSection, index}); }

// Counts the rows of the current data source.
int ZQCityStationSelVC::stationCount() { return static_cast<int>(dataSource()->size()); }
