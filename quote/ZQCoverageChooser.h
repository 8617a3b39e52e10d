#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Toolbar.h"
#include "quote/ZQCheXianTypeCell.h"
#include "quote/ZQCoverageChoice.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The coverage chooser of the quote screens: one section of the host's
// table with a row per coverage (`ZQCheXianTypeCell`), folded to a few rows
// under a more button, and a bottom picker with a toolbar that serves the
// coverages' options and the host's city choice. The host owns it, makes
// it at view load, forwards its table section to it and hands it each
// valid catalogue answer; what differs between hosts is the policy.
class ZQCoverageChooser : public std::enable_shared_from_this<ZQCoverageChooser>,
                          public ui::PickerViewDataSource,
                          public ui::PickerViewDelegate {
public:
    static constexpr double kSectionHeaderHeight = 40;
    static constexpr double kSectionFooterHeight = 40;
    static constexpr double kSlideSeconds = 0.3;

    [[nodiscard]] static std::shared_ptr<ZQCoverageChooser> create(ZQCoverageChooserPolicy policy);
    explicit ZQCoverageChooser(ZQCoverageChooserPolicy policy);

    // Set-up by the host: its table and the section the coverages fill
    // (the coverage row is registered there), the price field that gives
    // up the keyboard when the picker rises, and what a picked city does.
    void attachTable(const std::shared_ptr<ui::TableView>& table, int section);
    void setPriceField(std::weak_ptr<ui::TextField> field) { priceField_ = std::move(field); }
    void setCityPicked(std::function<void(const std::string&)> picked) { cityPicked_ = std::move(picked); }
    // Makes the picker and its toolbar below the bottom of the host's view.
    void pickerSelectorInit(ui::View& hostView);

    [[nodiscard]] ZQCoverageChoice& choice() { return choice_; }
    [[nodiscard]] const ZQCoverageChoice& choice() const { return choice_; }
    // The `Insturances` of a valid catalogue answer; the table reloads when
    // the rows change.
    void fill(const core::Value& catalogue);
    // The chosen coverages for a quote (`InsuranceModel` objects).
    [[nodiscard]] core::ListPtr chosenCoverages() const { return choice_.chosenCoverages(); }

    // The coverage section, as the host's table asks for it.
    [[nodiscard]] int numberOfRows() const { return choice_.shownRowCount(); }
    [[nodiscard]] ui::TableViewCellPtr cellForRow(ui::TableView& table, int row);
    // "选择险种" over a light grey line.
    [[nodiscard]] ui::ViewPtr sectionHeaderView(double tableWidth) const;
    // The more button ("更多险种" or "收起") with its arrow; made anew each time.
    [[nodiscard]] ui::ViewPtr sectionFooterView(double tableWidth);

    // The row's option button: the picker rises with the row's options.
    void pickeSelect(ZQCheXianTypeCell& cell);
    // The city button: the picker rises with the city names.
    void pickCity(std::vector<std::string> names);
    // The city button's title without its first character, as the hosts
    // compare it with the quote cities' names; an empty title stays empty.
    [[nodiscard]] static std::string withoutFirstCharacter(const std::string& title);
    // The toolbar's Done.
    void pickedFinished();
    void showPickerSelector();
    void hidePickerView();
    // The row's no-deductible box and its switch.
    void selectCell(ZQCheXianTypeCell& cell);
    void swichAction(ZQCheXianTypeCell& cell);
    // The more button: folds or unfolds the list.
    void reloadMore();

    // What the chooser shows, for its host and for tests.
    [[nodiscard]] ui::PickerView* pickerView() const { return pickerView_.lock().get(); }
    [[nodiscard]] ui::Toolbar* toolBar() const { return toolBar_.lock().get(); }
    [[nodiscard]] ui::Label* toolbarTitleLabel() const { return toolbarTitleLabel_.lock().get(); }
    [[nodiscard]] ui::Button* moreBtn() const { return moreBtn_.lock().get(); }
    [[nodiscard]] const std::vector<std::string>& rangeAry() const { return rangeAry_; }
    [[nodiscard]] const std::vector<std::string>& citiesArray() const { return citiesArray_; }
    [[nodiscard]] std::optional<ui::IndexPath> cellIndexPath() const { return cellIndexPath_; }

    // The picker's content.
    [[nodiscard]] int numberOfComponentsInPickerView(ui::PickerView& pickerView) override;
    [[nodiscard]] int numberOfRowsInComponent(ui::PickerView& pickerView, int component) override;
    [[nodiscard]] std::optional<std::string> titleForRow(const ui::PickerView& pickerView, int row,
                                                         int component) override;

private:
    [[nodiscard]] const std::vector<std::string>& pickerRows() const;
    // The row of the cell in the coverage section, remembered as touched last.
    [[nodiscard]] std::optional<int> touchedRow(ZQCheXianTypeCell& cell);
    void drawCell(ZQCheXianTypeCell& cell, int index);
    void reloadRow(int index);
    void reloadTable();
    // The picker and toolbar at the tops `toolbarY` and `pickerY`, in the animation.
    void slidePicker(double toolbarY, double pickerY, double pickerHeight, bool hideAfter);
    [[nodiscard]] std::shared_ptr<ZQCheXianTypeCell> makeCell();

    ZQCoverageChoice choice_;
    std::weak_ptr<ui::TableView> table_;
    int section_ = 0;
    std::weak_ptr<ui::TextField> priceField_;
    std::function<void(const std::string&)> cityPicked_;
    // The host's view, which holds the picker (the host owns both).
    ui::View* hostView_ = nullptr;
    std::weak_ptr<ui::PickerView> pickerView_;
    std::weak_ptr<ui::Toolbar> toolBar_;
    std::weak_ptr<ui::Label> toolbarTitleLabel_;
    std::weak_ptr<ui::Button> moreBtn_;
    std::vector<std::string> rangeAry_;
    std::vector<std::string> citiesArray_;
    std::optional<ui::IndexPath> cellIndexPath_;
    // The row object whose option button opened the picker.
    ZQCoverageChoice::Row pickerRow_;
};
