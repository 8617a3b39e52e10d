/*
 * Builds the three named policies from the struct's defaults. quickQuote keeps every default
 * except folding to two rows. workbench and activityQuote change only the fields their bodies set.
 */
#include "quote/ZQCoverageChooserPolicy.h"

ZQCoverageChooserPolicy ZQCoverageChooserPolicy::quickQuote()
{
    ZQCoverageChooserPolicy policy;
    policy.foldedRows = 2;
    return policy;
}

ZQCoverageChooserPolicy ZQCoverageChooserPolicy::workbench()
{
    ZQCoverageChooserPolicy policy;
    policy.foldedRows = 1;
    policy.missingPrice = MissingPrice::Absent;
    policy.rangeRule = RangeRule::ChosenOrFirstOfAnyList;
    policy.hundredWanTitle = HundredWanTitle::RowPrice;
    policy.lastRowWithoutBox = false;
    policy.hidesSideImages = false;
    policy.doneWritesPriceTitle = false;
    policy.fillsWhenEmpty = true;
    policy.cellIdentifier = "ZQCheXianTypeCellIdentfier";
    policy.headerLineInset = 18;
    // Fields in order: height, madeBelow, toolbarRaisedAbove, pickerRaisedAbove, raisedHeight,
    // toolbarMadeAboveScreenBottom. Here the raised toolbar sits 224 above the bottom, 44 over the
    // picker's top, and is made at the view's bottom.
    policy.picker = {180, 34, 180 + 44, 180, 180, std::nullopt};
    return policy;
}

ZQCoverageChooserPolicy ZQCoverageChooserPolicy::activityQuote()
{
    ZQCoverageChooserPolicy policy;
    policy.rangeRule = RangeRule::ChosenOnly;
    policy.noEvenToggle = NoEvenToggle::ByText;
    // The raised picker's top is 175 above the bottom with height 205; the toolbar is made 24
    // above the screen's bottom.
    policy.picker = {190, 0, 219, 175, 205, 24};
    return policy;
}
