#pragma once

#include "api/endpoints/ZQAddCarInforHttp.h"
#include "api/endpoints/ZQCarModelHttp.h"
#include "platform/core/Value.h"
#include "platform/ui/Button.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/RefreshViewDelegate.h"
#include "platform/ui/TableView.h"
#include "quote/ZQCarRoadValues.h"
#include "shell/ZQPaging.h"
#include "shell/ZQViewController.h"

#include <memory>
#include <string>

// "选择车型": the car models the service finds for the car the member
// described, page by page. The member ticks one; "下一步" registers the car
// with it and opens the order form with the registered car. When the
// service knows no model for the car, the match-failure page opens.
class ZQCarModelVC : public ZQViewController,
                     public ui::TableViewDataSource,
                     public ui::TableViewDelegate,
                     public ui::RefreshViewDelegate {
public:
    // "收起" keeps this many models.
    static constexpr std::size_t kCollapsedRows = 6;

    ZQCarModelVC();
    ~ZQCarModelVC() override;
    [[nodiscard]] std::string className() const override { return "ZQCarModelVC"; }

    void viewDidLoad() override;

    // Asks for the models of `page`.
    void requestCarModel(int page);
    // The footer button: the next page, or "收起" once every model is loaded.
    void reloadMore();
    void refreshViewBeginRefreshing(ui::RefreshView& view) override;
    // "下一步": registers the car with the chosen model.
    void setRightAction();
    // "没有我的车型": the match-failure page without a search.
    void setNoCarModelAction();

    [[nodiscard]] int numberOfRowsInSection(ui::TableView& table, int section) override;
    [[nodiscard]] ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView& table, ui::IndexPath path) override;
    void didSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath path) override;
    [[nodiscard]] std::optional<double> heightForFooterInSection(ui::TableView& table, int section) override;
    [[nodiscard]] ui::ViewPtr viewForFooterInSection(ui::TableView& table, int section) override;

    // The values the opener hands on; unset ones stay out of the requests.
    ZQCarRoadValues values;
    // The car as the member described it: brand and model as typed, the
    // identification code (upper case), the engine number and the date of
    // first registration "yyyy-MM-dd".
    core::Value brandText;
    core::Value carText;
    core::Value engineText;
    core::Value time;

    [[nodiscard]] ui::TableView* tableView() const { return tableView_.lock().get(); }
    [[nodiscard]] ui::Button* moreBtn() const { return moreBtn_.get(); }
    [[nodiscard]] const std::shared_ptr<ui::RefreshHeader>& header() const { return header_; }
    [[nodiscard]] const std::shared_ptr<ZQCarModelHttp>& carModelHttp() const { return carModelHttp_; }
    [[nodiscard]] const std::shared_ptr<ZQAddCarInforHttp>& addCarInforHttp() const { return addCarInforHttp_; }
    // The model texts loaded so far, in answer order.
    [[nodiscard]] const core::ListPtr& dataArray() const { return paging_.rows(); }
    // The chosen model's text, empty when none is chosen.
    [[nodiscard]] const std::string& carInfor() const { return carInfor_; }
    // The chosen row, -1 when none.
    [[nodiscard]] int xuanzhoType() const { return xuanzhoType_; }
    [[nodiscard]] int page() const { return paging_.loadedPage(); }
    [[nodiscard]] bool isReloadMore() const { return isReloadMore_; }

private:
    void siteUI();
    void setNavigation();
    void pageAnswered(int page, const ZQCarModelData& answer);
    void choose(int row);
    void clearChoice();
    void registered(const ZQAddCarInforData& answer);
    void openMatchFailure(const ZQCarRoadValues& handed);
    [[nodiscard]] int modelCount() const { return static_cast<int>(paging_.rows()->size()); }

    std::weak_ptr<ui::TableView> tableView_;
    std::shared_ptr<ui::Button> moreBtn_;
    std::shared_ptr<ui::RefreshHeader> header_;
    std::shared_ptr<ZQCarModelHttp> carModelHttp_;
    std::shared_ptr<ZQAddCarInforHttp> addCarInforHttp_;
    ZQPaging paging_;
    std::string carInfor_;
    int xuanzhoType_ = -1;
    bool isReloadMore_ = false;
    // A registration is on its way: "下一步" waits for its answer.
    bool registering_ = false;
};
