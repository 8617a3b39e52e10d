#pragma once

#include "api/endpoints/ZQActivityCompatibleHttp.h"
#include "api/endpoints/ZQFastedHttp.h"
#include "api/endpoints/ZQIndexIncomeHttp.h"
#include "api/endpoints/ZQIndexScoreHttp.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "quote/ZQCoverageChooser.h"
#include "quote/ZQQuoteForm.h"
#include "shell/ZQBaseTableViewController.h"
#include "shell/ZQPaging.h"

#include <array>
#include <memory>
#include <string>

class ZQDargImageView;

// The agent workbench "工作台": the first tab's screen for an agent. One
// table carries the agent's figures with the income tabs (its header),
// the coverage chooser with the quote form under it (section 0), and the
// income records of the tab shown, one section each, which an own record
// opens into its detail lines. The pull-down refreshes the records of the
// tab shown, the coverages and the figures; the pull-up loads the tab's
// next page. Each tab keeps its own records, total and page.
class ZQCheXianJQVC : public ZQBaseTableViewController {
public:
    static constexpr const char* kTitle = "工作台";
    // The income tabs' button tags, for "1", "2" and "3".
    static constexpr int kFirstTabTag = 101;
    static constexpr int kTabCount = 3;

    ZQCheXianJQVC();
    ~ZQCheXianJQVC() override;
    [[nodiscard]] std::string className() const override { return "ZQCheXianJQVC"; }

    void viewDidLoad() override;

    // Called by the first-tab root after an agent check: the pull-down refresh.
    void refreshData();
    // "我要报价": a new quick quote.
    void siteRightAction();

    // The layout's actions.
    void goBiJiaAction();
    void footerBtnClick(ui::Button& sender);
    void clickBtnMore(ui::Button& sender);
    void pointsAction();
    void setHistoryAction();
    // The city button (tag 100): the picker with the quote cities.
    void pickeSelect(ui::Button& sender);
    // A record header's tap: opens it, or closes it when open.
    void clickAction(ui::Button& sender);
    void enterEvent();

    void loadPage(int page) override;
    void pulledDown() override;
    void pulledUp() override;
    [[nodiscard]] ZQPaging& paging() override { return tabs_[static_cast<std::size_t>(tab_)]; }

    // The table.
    [[nodiscard]] int numberOfSectionsInTableView(ui::TableView& table) override;
    [[nodiscard]] int numberOfRowsInSection(ui::TableView& table, int section) override;
    [[nodiscard]] ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView& table, ui::IndexPath path) override;
    [[nodiscard]] std::optional<double> heightForRowAtIndexPath(ui::TableView& table, ui::IndexPath path) override;
    [[nodiscard]] std::optional<double> heightForHeaderInSection(ui::TableView& table, int section) override;
    [[nodiscard]] ui::ViewPtr viewForHeaderInSection(ui::TableView& table, int section) override;
    [[nodiscard]] std::optional<double> heightForFooterInSection(ui::TableView& table, int section) override;
    [[nodiscard]] ui::ViewPtr viewForFooterInSection(ui::TableView& table, int section) override;
    void didSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath path) override;

    // The tab shown: "1", "2" or "3" (`Cate`).
    [[nodiscard]] std::string statusType() const { return std::to_string(tab_ + 1); }
    [[nodiscard]] ui::Label* todayLB() const { return todayLB_.lock().get(); }
    [[nodiscard]] ui::Label* totalLB() const { return totalLB_.lock().get(); }
    [[nodiscard]] ui::Label* monthLB() const { return monthLB_.lock().get(); }
    [[nodiscard]] ui::Label* usefulScoreLB() const { return usefulScoreLB_.lock().get(); }
    [[nodiscard]] ui::Label* monthMoneyLB() const { return monthMoneyLB_.lock().get(); }
    [[nodiscard]] ui::Label* monthSetLB() const { return monthSetLB_.lock().get(); }
    [[nodiscard]] ui::Label* monthFriendLB() const { return monthFriendLB_.lock().get(); }
    [[nodiscard]] ui::Button* yuanBtn() const { return yuanBtn_.lock().get(); }
    [[nodiscard]] ui::TextField* inputPriceTF() const { return inputPriceTF_.lock().get(); }
    [[nodiscard]] ui::Button* cityBtn() const { return cityBtn_.lock().get(); }
    [[nodiscard]] ui::Button* moreBtn() const { return moreBtn_.lock().get(); }
    [[nodiscard]] const std::shared_ptr<ZQCoverageChooser>& chooser() const { return chooser_; }
    [[nodiscard]] const std::shared_ptr<ZQQuoteForm>& form() const { return form_; }
    [[nodiscard]] ZQDargImageView* badge() const { return badge_.lock().get(); }
    [[nodiscard]] const std::string& cityName() const { return form_->cityName(); }

protected:
    [[nodiscard]] double keyboardLift(const ui::View& field, double keyboardTop) override;

private:
    static constexpr double kRowHeight = 45;

    void bindLayout();
    void styleViews();
    void makeChooser();
    void requestInsuranceTaype();
    void request();
    void requestCities();
    void requestCheckActivity();
    // The figures of a fresh answer, or those kept from an earlier one.
    void showFigures(const ZQIndexScoreData& figures, bool fresh);
    void showActivity(const ZQActivityCompatibleData& answer);
    void selectTab(int tab);
    // The record of section `section` (from 1); null past the records.
    [[nodiscard]] std::shared_ptr<IncomeListData> recordAt(int section);
    [[nodiscard]] bool isOpen(int section) const { return isSelected_ && currentClickSection_ == section; }
    void addBadge();
    void openActivity(const std::string& address);

    // Held: the table's header view and the coverage section's footer.
    ui::ViewPtr headerView_;
    ui::ViewPtr ceisiView_;
    std::weak_ptr<ui::TableView> tableview_;
    std::weak_ptr<ui::Label> todayLB_;
    std::weak_ptr<ui::Label> totalLB_;
    std::weak_ptr<ui::Label> monthLB_;
    std::weak_ptr<ui::Label> usefulScoreLB_;
    std::weak_ptr<ui::Label> monthMoneyLB_;
    std::weak_ptr<ui::Label> monthSetLB_;
    std::weak_ptr<ui::Label> monthFriendLB_;
    std::weak_ptr<ui::Button> yuanBtn_;
    // Per tab: the tab button and the figure button above it.
    std::array<std::weak_ptr<ui::Button>, kTabCount> tabBtns_;
    std::array<std::weak_ptr<ui::Button>, kTabCount> copyBtns_;
    std::weak_ptr<ui::Button> goBiJiaBtn_;
    std::weak_ptr<ui::Button> cityBtn_;
    std::weak_ptr<ui::TextField> inputPriceTF_;
    std::weak_ptr<ui::Button> moreBtn_;

    std::shared_ptr<ZQFastedHttp> carInsuranceHttp_;
    std::shared_ptr<ZQIndexScoreHttp> indexScoreHttp_;
    std::shared_ptr<ZQActivityCompatibleHttp> checkActivityHttp_;
    std::shared_ptr<ZQCoverageChooser> chooser_;
    std::shared_ptr<ZQQuoteForm> form_;

    // The income tabs: 0, 1, 2 for "1", "2", "3".
    std::array<ZQPaging, kTabCount> tabs_;
    int tab_ = 0;
    int currentClickSection_ = 0;
    bool isSelected_ = false;

    std::weak_ptr<ZQDargImageView> badge_;
    std::string hasActivity_;
    std::string webUrlString_;
};
