#pragma once

#include "api/endpoints/ZQCreateOrderHttp.h"
#include "api/endpoints/ZQLocationDeleteHttp.h"
#include "api/endpoints/ZQWriteOrderHttp.h"
#include "platform/core/Value.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/TextFieldDelegate.h"
#include "shell/ZQViewController.h"

#include <map>
#include <memory>
#include <string>

// The order form "填写订单", the last screen of order writing: the policy's
// mailing address (the member's default one, or one picked from the
// address list), the transferred-car switch, the owner's phone and
// identity card, and the insured person and the applicant, each the owner
// unless the member turns the toggle off. "提交" checks the form, creates
// the order and opens the order-submitted page.
class ZQWriteOrdersVC : public ZQViewController,
                        public ui::TableViewDataSource,
                        public ui::TableViewDelegate,
                        public ui::TextFieldDelegate {
public:
    // The sections of the form.
    enum Section { kAddressSection = 0, kBasicSection, kInsuredSection, kApplicantSection, kSectionCount };

    ZQWriteOrdersVC();
    [[nodiscard]] std::string className() const override { return "ZQWriteOrdersVC"; }

    void viewDidLoad() override;

    // Asks for the member's default address and shows it.
    void requestData();
    // "提交": the checks, then the order creation.
    void setRightAction();
    // The transferred-car switch changed.
    void swichAction(bool on);
    // The address row: the address list in pick mode.
    void pickAddress();
    // The notice's control: the address list in make-default mode.
    void addOrderAction();

    [[nodiscard]] int numberOfSectionsInTableView(ui::TableView& table) override;
    [[nodiscard]] int numberOfRowsInSection(ui::TableView& table, int section) override;
    [[nodiscard]] ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView& table, ui::IndexPath path) override;
    [[nodiscard]] std::optional<double> heightForRowAtIndexPath(ui::TableView& table, ui::IndexPath path) override;
    [[nodiscard]] std::optional<double> heightForHeaderInSection(ui::TableView& table, int section) override;
    [[nodiscard]] ui::ViewPtr viewForHeaderInSection(ui::TableView& table, int section) override;
    void didSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath path) override;

    [[nodiscard]] bool textFieldShouldBeginEditing(ui::TextField& field) override;
    void textFieldDidEndEditing(ui::TextField& field) override;
    [[nodiscard]] bool textFieldShouldReturn(ui::TextField& field) override;

    // Set by the car-model list: the registered car's id and its owner's name.
    core::Value SafeCarID;
    core::Value name;
    // The quote city's station id and name, and the car's price as typed.
    core::Value City;
    core::Value cityName;
    core::Value Price;
    // The chosen insurer.
    core::Value InsuranceCompanyID;
    // The chosen coverages (dictionaries) and own add-on item ids.
    core::ListPtr insuranceAry;
    core::ListPtr InsuranceIDArray;

    // The id of the mailing address the order will use.
    core::Value AddrID;
    // The address picked in the address list; an empty record until one is.
    std::shared_ptr<ListDara> blockOrderData = ListDara::create();

    [[nodiscard]] ui::TableView* baseTable() const { return baseTable_.lock().get(); }
    [[nodiscard]] const ui::ViewPtr& headerView() const { return headerView_; }
    [[nodiscard]] const core::Value& IsTransfer() const { return IsTransfer_; }
    [[nodiscard]] bool isSelected1() const { return isSelected1_; }
    [[nodiscard]] bool isSelected2() const { return isSelected2_; }
    // The text stored under a field's placeholder, unset until typed.
    [[nodiscard]] core::Value storedText(const std::string& placeholder) const;
    [[nodiscard]] const std::shared_ptr<ZQWriteOrderHttp>& writeOrderHttp() const { return writeOrderHttp_; }
    [[nodiscard]] const std::shared_ptr<ZQCreateOrderHttp>& createOrderHttp() const { return createOrderHttp_; }

private:
    static constexpr double kRowHeight = 40;

    void setUpTable();
    void addSubmitButton();
    void defaultAddressAnswered(const ZQWriteOrderData& answer);
    // The first check that fails, as its toast; none when the form is complete.
    [[nodiscard]] std::optional<std::string> firstMissing() const;
    void copyOwnerInto(const std::string& namePlaceholder, const std::string& phonePlaceholder,
                       const std::string& idPlaceholder);
    void sendOrder();
    void orderAnswered(const ZQCreateOrderData& answer);
    ui::TableViewCellPtr addressCell(ui::TableView& table);
    ui::TableViewCellPtr switchCell(ui::TableView& table);
    ui::TableViewCellPtr toggleCell(ui::TableView& table, const std::string& label, bool on);
    ui::TableViewCellPtr textCell(ui::TableView& table, const std::string& label, const std::string& placeholder,
                                  bool editable);
    [[nodiscard]] bool sectionShowsOwnRows(int section) const;

    std::weak_ptr<ui::TableView> baseTable_;
    std::weak_ptr<ui::View> headerOutlet_;
    // The no-address notice, kept while it is not the table's header.
    ui::ViewPtr headerView_;
    std::shared_ptr<ZQWriteOrderHttp> writeOrderHttp_;
    std::shared_ptr<ZQCreateOrderHttp> createOrderHttp_;
    core::Value IsTransfer_;
    bool isSelected1_ = false;
    bool isSelected2_ = false;
    // Typed texts by the placeholder of their field.
    std::map<std::string, core::Value> typed_;
    // An order request is on its way: "提交" waits for its answer.
    bool creating_ = false;
};
