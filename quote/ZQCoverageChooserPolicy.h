#pragma once

#include <optional>
#include <string>

// Where the coverage chooser's bottom picker stands, in points measured
// from the bottom of the host's view (the view's height).
struct ZQCoveragePickerGeometry {
    double height = 190;
    // Made this far below the view's bottom.
    double madeBelow = 44;
    // Raised: the toolbar's top and the picker's top above the bottom, and
    // the picker's height while it shows.
    double toolbarRaisedAbove = 190 + 44;
    double pickerRaisedAbove = 190;
    double raisedHeight = 190;
    // The toolbar is made with its top this far above the screen's bottom;
    // none: at the view's bottom.
    std::optional<double> toolbarMadeAboveScreenBottom;
};

// What differs between the screens that carry the coverage chooser: the
// quick quote, the agent workbench and the activity quick quote. Each
// takes one of the named policies; the chooser itself is one component.
struct ZQCoverageChooserPolicy {
    // When a row has no chosen option yet.
    enum class MissingPrice {
        Empty,  // its `price` is empty by the emptiness test
        Absent, // its `price` was never set
    };
    // What `Range` the list of chosen coverages carries for a row.
    enum class RangeRule {
        ChosenOrFirstOption,    // rows with options: the chosen one, else the first
        ChosenOrFirstOfAnyList, // also rows whose `Range` is an empty list
        ChosenOnly,             // the chosen option only; a row never drawn has none
    };
    // How the no-deductible box turns a row's `NoEven` over.
    enum class NoEvenToggle {
        ByNumber, // read as a whole number: 1 becomes "0", 0 (also empty) "1"
        ByText,   // only the texts "1" and "0" swap
    };
    // Which option drops the option title's leading blank when it is "100万".
    enum class HundredWanTitle {
        LastPick, // the option picked last on the screen
        RowPrice, // the row's own option
    };

    // Rows shown while the list is folded; none: the list never folds.
    std::optional<int> foldedRows;
    MissingPrice missingPrice = MissingPrice::Empty;
    RangeRule rangeRule = RangeRule::ChosenOrFirstOption;
    HundredWanTitle hundredWanTitle = HundredWanTitle::LastPick;
    NoEvenToggle noEvenToggle = NoEvenToggle::ByNumber;
    // The last row shows no box and a name label 100 points wider.
    bool lastRowWithoutBox = true;
    // The row's side pictures are hidden (else the cell layout's stay).
    bool hidesSideImages = true;
    // Done on an option remembers it as the last pick.
    bool doneWritesPriceTitle = true;
    // A valid catalogue answer without rows empties the list (else it
    // changes nothing).
    bool fillsWhenEmpty = false;
    std::string cellIdentifier = "typeCell";
    // The section header's line is as wide as the table less this.
    double headerLineInset = 3;
    ZQCoveragePickerGeometry picker;

    [[nodiscard]] static ZQCoverageChooserPolicy quickQuote();
    [[nodiscard]] static ZQCoverageChooserPolicy workbench();
    [[nodiscard]] static ZQCoverageChooserPolicy activityQuote();
};
