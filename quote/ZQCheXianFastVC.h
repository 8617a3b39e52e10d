#pragma once

#include "api/endpoints/ZQActivityCompatibleHttp.h"
#include "api/endpoints/ZQAdHttp.h"
#include "api/endpoints/ZQFastedHttp.h"
#include "platform/ui/Button.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "quote/ZQAdCarousel.h"
#include "quote/ZQCoverageChooser.h"
#include "quote/ZQQuoteForm.h"
#include "shell/ZQViewController.h"

#include <memory>
#include <string>

class ZQDargImageView;

// The quick quote "途沃车险": the first tab's screen for everyone but
// agents, and a screen of its own when the workbench asks for a quote. An
// advertisement carousel over the quote form: the quote city, the car's
// total price and the coverage chooser; the quote opens the quote list.
// While the service runs an activity a draggable badge leads to it, and a
// member who is not an agent sees the activity open by itself once.
class ZQCheXianFastVC : public ZQViewController,
                        public ui::TableViewDataSource,
                        public ui::TableViewDelegate,
                        public ui::RefreshViewDelegate {
public:
    static constexpr const char* kTitle = "途沃车险";
    // How far the view moves up while the keyboard shows.
    static constexpr double kKeyboardLift = 126;

    ZQCheXianFastVC();
    [[nodiscard]] std::string className() const override { return "ZQCheXianFastVC"; }

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

    // The quote button: the quote list with the price, city and coverages.
    void quotedPriceAction();
    // The city button (tag 100): the picker with the quote cities.
    void pickeSelect(ui::Button& sender);
    void requestInsuranceTaype();
    void requestAds();
    void requestCities();
    void requestCheckActivity();
    void refreshViewBeginRefreshing(ui::RefreshView& refreshView) override;
    // The activity badge's tap, and the activity opening by itself.
    void enterEvent();
    void loadWebView(const std::string& address);
    // A "工作台" bar button that the screen does not install itself.
    void siteNavigation();
    void setRightAction();

    // The coverage table.
    [[nodiscard]] int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    [[nodiscard]] ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
    [[nodiscard]] std::optional<double> heightForHeaderInSection(ui::TableView& tableView, int section) override;
    [[nodiscard]] ui::ViewPtr viewForHeaderInSection(ui::TableView& tableView, int section) override;
    [[nodiscard]] std::optional<double> heightForFooterInSection(ui::TableView& tableView, int section) override;
    [[nodiscard]] ui::ViewPtr viewForFooterInSection(ui::TableView& tableView, int section) override;

    // The layout's views.
    [[nodiscard]] ui::View* headView() const { return headView_.get(); }
    [[nodiscard]] ui::ScrollView* adScrollView() const { return adScrollView_.lock().get(); }
    [[nodiscard]] ui::TextField* inputPriceTF() const { return inputPriceTF_.lock().get(); }
    [[nodiscard]] ui::Button* cityBtn() const { return cityBtn_.lock().get(); }
    [[nodiscard]] ui::Button* quotedPriceBtn() const { return quotedPriceBtn_.lock().get(); }
    [[nodiscard]] ui::TableView* baseTable() const { return baseTable_.lock().get(); }

    [[nodiscard]] const std::shared_ptr<ZQCoverageChooser>& chooser() const { return chooser_; }
    [[nodiscard]] const std::shared_ptr<ZQQuoteForm>& form() const { return form_; }
    [[nodiscard]] const std::shared_ptr<ZQAdCarousel>& carousel() const { return carousel_; }
    [[nodiscard]] ui::RefreshHeader* header() const { return header_.get(); }
    [[nodiscard]] ZQDargImageView* badge() const { return badge_.lock().get(); }
    [[nodiscard]] const std::string& cityName() const { return form_->cityName(); }
    [[nodiscard]] const std::string& hasActivity() const { return hasActivity_; }
    [[nodiscard]] const std::string& webUrlString() const { return webUrlString_; }

protected:
    [[nodiscard]] double keyboardLift(const ui::View& field, double keyboardTop) override;

private:
    void bindLayout();
    void styleViews();
    void makeChooser();
    void showAds(const ZQAdData& answer);
    void showActivity(const ZQActivityCompatibleData& answer);
    void openAd(int page);
    void addBadge();
    // Lets the list scroll its last rows up clear of where the badge stands.
    void insetListForBadge();
    void openActivity(const std::string& address);

    // Outlets of the layout "ZQCheXianFastVC"; the table's header view is held.
    ui::ViewPtr headView_;
    std::weak_ptr<ui::ScrollView> adScrollView_;
    std::weak_ptr<ui::TextField> inputPriceTF_;
    std::weak_ptr<ui::Button> cityBtn_;
    std::weak_ptr<ui::Button> quotedPriceBtn_;
    std::weak_ptr<ui::TableView> baseTable_;

    std::shared_ptr<ZQFastedHttp> carInsuranceHttp_;
    std::shared_ptr<ZQAdHttp> adHttp_;
    std::shared_ptr<ZQActivityCompatibleHttp> checkActivityHttp_;
    std::shared_ptr<ZQCoverageChooser> chooser_;
    std::shared_ptr<ZQQuoteForm> form_;
    std::shared_ptr<ZQAdCarousel> carousel_;
    std::shared_ptr<ui::RefreshHeader> header_;
    std::weak_ptr<ZQDargImageView> badge_;
    std::string hasActivity_;
    std::string webUrlString_;
};
