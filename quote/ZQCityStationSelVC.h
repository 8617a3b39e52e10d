#pragma once

#include "api/endpoints/StationListHttp.h"
#include "api/endpoints/ZQUpdateInfoHttp.h"
#include "platform/core/Clock.h"
#include "platform/sdk/Coordinate.h"
#include "shell/ZQBaseTableViewController.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

// "选择城市": the city the phone's location finds, over the stations the
// service has opened. A member's choice becomes the member's home city on
// the service and then in the session; a guest's is kept in the session
// only. The opener hears the chosen station's name and id once, through
// the callback, and the screen closes itself.
class ZQCityStationSelVC : public ZQBaseTableViewController {
public:
    // The hand-back to the opener: the chosen station's name and id.
    using CityBlock = std::function<void(const std::string& name, const std::string& stationID)>;

    static constexpr int kLocationSection = 0;
    static constexpr int kStationSection = 1;
    // The return to the opener follows a choice after this delay.
    static constexpr core::Millis kReturnDelayMs = 100;

    ZQCityStationSelVC();
    [[nodiscard]] std::string className() const override { return "ZQCityStationSelVC"; }

    // Accepted at any time before the screen returns, also after the push.
    void setCityBlock(CityBlock block) { backBlock_ = std::move(block); }

    void viewDidLoad() override;

    // Asks the service for its stations.
    void requestForCityStationList();
    // Selects the station stored for the member or the guest, or the
    // service's default station when none is stored.
    void setDefaultSelection();
    // Sends the member's new home city; the choice is taken once accepted.
    void requestForChangeStation(const std::shared_ptr<Station>& station);
    // Hands the choice to the opener and pops the screen.
    void autoReturn();

    [[nodiscard]] int numberOfSectionsInTableView(ui::TableView& table) override;
    [[nodiscard]] int numberOfRowsInSection(ui::TableView& table, int section) override;
    [[nodiscard]] ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView& table, ui::IndexPath path) override;
    [[nodiscard]] std::optional<double> heightForHeaderInSection(ui::TableView& table, int section) override;
    [[nodiscard]] ui::ViewPtr viewForHeaderInSection(ui::TableView& table, int section) override;
    void didSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath path) override;

    // The located city (less a closing "市"); once a station is chosen, its name.
    [[nodiscard]] const std::string& locationCity() const { return locationCity_; }
    // The chosen station's id.
    [[nodiscard]] const std::string& CityStationID() const { return CityStationID_; }
    [[nodiscard]] int cityNum() const { return cityNum_; }
    [[nodiscard]] const std::optional<sdk::Coordinate>& aLocation() const { return aLocation_; }
    [[nodiscard]] const std::shared_ptr<StationListHttp>& stationListHttp() const { return stationListHttp_; }
    [[nodiscard]] const std::shared_ptr<ZQUpdateInfoHttp>& editUserInfoHttp() const { return editUserInfoHttp_; }

private:
    static constexpr double kHeaderHeight = 40;

    void startLocating();
    void located(std::optional<sdk::Coordinate> fix);
    void geocoded(std::optional<std::string> city);
    void stationsAnswered();
    void tapLocationRow(ui::TableView& table);
    // One choice per visit: a member's is sent first, a guest's is taken at once.
    void choose(const std::shared_ptr<Station>& station, int index, ui::IndexPath path);
    // The station becomes the chosen one; the screen returns shortly.
    void take(const Station& station);
    // The service refused or missed the member's choice: the former station stays selected.
    void keepFormerStation();
    [[nodiscard]] std::shared_ptr<Station> stationAt(int index);
    [[nodiscard]] int stationCount();

    CityBlock backBlock_;
    std::optional<sdk::Coordinate> aLocation_;
    std::string locationCity_;
    std::string CityStationID_;
    std::shared_ptr<StationListHttp> stationListHttp_;
    std::shared_ptr<ZQUpdateInfoHttp> editUserInfoHttp_;
    int cityNum_ = 0;
    // The row of the choice under way or taken; while set, taps do nothing.
    std::optional<ui::IndexPath> chosenPath_;
    bool returned_ = false;
};
