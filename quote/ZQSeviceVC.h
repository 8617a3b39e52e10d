#pragma once

#include "api/endpoints/ZQServiceHttp.h"
#include "platform/core/Value.h"
#include "platform/ui/TableView.h"
#include "quote/ZQServiceCell.h"
#include "shell/ZQViewController.h"

#include <memory>
#include <string>

// The service tab of an insurer's quote detail: the app's own services
// under "途沃车险服务", then the insurer's services under its name, each
// section folding under its header. It asks for them once, when its view
// first loads; the quote detail shows and hides its view.
class ZQSeviceVC : public ZQViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    static constexpr const char* kOwnServices = "途沃车险服务";

    ZQSeviceVC();
    [[nodiscard]] std::string className() const override { return "ZQSeviceVC"; }

    void viewDidLoad() override;

    // The insurer, set by the host before the view loads.
    core::Value InsuranceCompanyID;

    void requestData();
    // The headers of the app's and the insurer's services.
    void clickHeader1();
    void clickHeader2();

    [[nodiscard]] int numberOfSectionsInTableView(ui::TableView& tableView) override;
    [[nodiscard]] int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    [[nodiscard]] ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView& tableView,
                                                             ui::IndexPath indexPath) override;
    [[nodiscard]] std::optional<double> heightForRowAtIndexPath(ui::TableView& tableView,
                                                                ui::IndexPath indexPath) override;
    [[nodiscard]] std::optional<double> heightForHeaderInSection(ui::TableView& tableView, int section) override;
    [[nodiscard]] ui::ViewPtr viewForHeaderInSection(ui::TableView& tableView, int section) override;

    [[nodiscard]] ui::TableView* baseTable() const { return baseTable_.lock().get(); }
    [[nodiscard]] const std::shared_ptr<ZQServiceHttp>& serviceHttp() const { return serviceHttp_; }
    [[nodiscard]] bool headerSelect1() const { return headerSelect1_; }
    [[nodiscard]] bool headerSelect2() const { return headerSelect2_; }

private:
    static constexpr double kHeaderHeight = 50;

    // The title and text of the row's service.
    [[nodiscard]] std::pair<std::string, std::string> serviceAt(ui::IndexPath indexPath) const;
    [[nodiscard]] std::vector<std::shared_ptr<InsuranceInfoData>> insurerServices() const;

    std::weak_ptr<ui::TableView> baseTable_;
    std::shared_ptr<ZQServiceHttp> serviceHttp_;
    // A cell the rows' heights are measured with.
    std::shared_ptr<ZQServiceCell> sizingCell_;
    bool headerSelect1_ = true;
    bool headerSelect2_ = true;
};
