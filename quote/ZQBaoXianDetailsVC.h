#pragma once

#include "api/endpoints/ZQInsurDetailHttp.h"
#include "platform/core/Value.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "quote/ZQOwnItemChoice.h"
#include "quote/ZQQuoteHandOver.h"
#include "shell/ZQViewController.h"

#include <memory>
#include <optional>
#include <set>
#include <string>

class ZQPriceDetailCell;
class ZQSeviceVC;

// One insurer's quote detail: a price box with the insurer's premium, the
// app's own add-on items (a chosen item replaces the insurer's add-on cover
// of the same id and changes the price), the app's gift pack, the
// insurer's covers in four groups and its gifts, each section folding
// under its header; a second tab shows the services. "我要投保" hands the
// quote to order writing once a user is logged in.
class ZQBaoXianDetailsVC : public ZQViewController,
                           public ZQQuoteHandOver,
                           public ui::TableViewDataSource,
                           public ui::TableViewDelegate {
public:
    // The sections of the table.
    enum Section { OwnItems, GiftPack, BaseCovers, ExtraCovers, NoEvenCovers, StrictCovers, InsurerGifts, kSections };
    static constexpr int kQuoteTab = 101;
    static constexpr int kServiceTab = 102;
    static constexpr const char* kHandOverMode = "快速报价";

    ZQBaoXianDetailsVC();
    ~ZQBaoXianDetailsVC() override;
    [[nodiscard]] std::string className() const override { return "ZQBaoXianDetailsVC"; }

    void viewDidLoad() override;

    // Set by the opener, with the quote it hands over (the coverages already
    // dictionaries).
    // The title until the answer names the insurer.
    std::string titleText;
    core::Value InsuranceCompanyID;
    // The chosen own add-on item ids, in the order chosen, each once: the
    // list object handed on to order writing.
    core::ListPtr InsuranceIDAry;
    // The own items chosen on the quote list, ticked when the answer arrives.
    core::ListPtr cellSelectedIDAry;

    void requestData();
    // "我要投保".
    void executeRightAction();
    // The quote tab (tag 101) or the service tab (tag 102).
    void titleBtnClick(ui::Control& sender);
    // The own item's box flipped (its row's `bigBtn`).
    void clickCell(ZQPriceDetailCell& cell);
    // The select-all box.
    void selectHeader();
    // A section's header: folds or unfolds that section.
    void clickHeader(int section);

    [[nodiscard]] int numberOfSectionsInTableView(ui::TableView& tableView) override;
    [[nodiscard]] int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    [[nodiscard]] ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView& tableView,
                                                             ui::IndexPath indexPath) override;
    [[nodiscard]] std::optional<double> heightForRowAtIndexPath(ui::TableView& tableView,
                                                                ui::IndexPath indexPath) override;
    [[nodiscard]] std::optional<double> heightForHeaderInSection(ui::TableView& tableView, int section) override;
    [[nodiscard]] ui::ViewPtr viewForHeaderInSection(ui::TableView& tableView, int section) override;
    void didSelectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;

    // The layout's views.
    [[nodiscard]] ui::Button* quoteBtn() const { return quoteBtn_.lock().get(); }
    [[nodiscard]] ui::Button* serviceBtn() const { return serviceBtn_.lock().get(); }
    [[nodiscard]] ui::View* priceView() const { return priceView_.lock().get(); }
    [[nodiscard]] ui::Label* oakNameLB() const { return oakNameLB_.lock().get(); }
    [[nodiscard]] ui::Label* oakPriceLB() const { return oakPriceLB_.lock().get(); }
    [[nodiscard]] ui::Label* secondNameLB() const { return secondNameLB_.lock().get(); }
    [[nodiscard]] ui::Label* secondPriceLB() const { return secondPriceLB_.lock().get(); }
    [[nodiscard]] ui::TableView* tableView() const { return tableView_.lock().get(); }

    [[nodiscard]] const std::shared_ptr<ZQInsurDetailHttp>& insurDetailHttp() const { return insurDetailHttp_; }
    [[nodiscard]] const std::shared_ptr<ZQSeviceVC>& seviceVC() const { return seviceVC_; }
    [[nodiscard]] const ZQOwnItemChoice& choice() const { return *choice_; }
    [[nodiscard]] bool isSelected() const { return isSelected_; }
    // Whether the section's rows show.
    [[nodiscard]] bool isUnfolded(int section) const;

private:
    static constexpr double kRowHeight = 45;
    static constexpr double kHeaderHeight = 50;

    void bindLayout();
    void buildTable();
    void addNavigationButton();
    void answered();
    // The price box, after the answer and after every change of the choice.
    void siteLable();
    // The own items unfold by themselves once, when items chosen on the
    // quote list arrive with the answer.
    void unfoldForHandedOverItems();
    void flipFold(int section);
    [[nodiscard]] std::vector<std::shared_ptr<TuvocheInsureData>> ownItemList() const;
    [[nodiscard]] std::vector<ZQOwnItemChoice::Item> ownItemPrices() const;
    [[nodiscard]] bool hasProvider() const;
    // The insurer's covers of a section of covers (2 to 5).
    [[nodiscard]] core::Value coversOf(int section) const;
    [[nodiscard]] core::Value insurerGifts() const;
    [[nodiscard]] int rowsOf(int section) const;
    [[nodiscard]] ui::TableViewCellPtr ownItemCell(ui::TableView& tableView, ui::IndexPath indexPath);
    [[nodiscard]] ui::TableViewCellPtr giftPackCell(ui::TableView& tableView, ui::IndexPath indexPath);
    [[nodiscard]] ui::TableViewCellPtr coverCell(ui::TableView& tableView, ui::IndexPath indexPath);
    [[nodiscard]] ui::ViewPtr ownItemHeader();
    void openProduct(const core::Value& productID);
    void handOver();

    std::weak_ptr<ui::Button> quoteBtn_;
    std::weak_ptr<ui::Button> serviceBtn_;
    std::weak_ptr<ui::View> priceView_;
    std::weak_ptr<ui::Label> oakNameLB_;
    std::weak_ptr<ui::Label> oakPriceLB_;
    std::weak_ptr<ui::Label> secondNameLB_;
    std::weak_ptr<ui::Label> secondPriceLB_;
    std::weak_ptr<ui::Label> thirdNameLB_;
    std::weak_ptr<ui::Label> thirdPriceLB_;
    std::weak_ptr<ui::TableView> tableView_;

    std::shared_ptr<ZQInsurDetailHttp> insurDetailHttp_;
    std::shared_ptr<ZQSeviceVC> seviceVC_;
    std::optional<ZQOwnItemChoice> choice_;
    bool isSelected_ = false;
    bool oneBool_ = false;
    // The sections whose fold state differs from the start (the own items
    // start folded, the others unfolded).
    std::set<int> numArray_;
    float pelKoroPrice_ = 0;
};
