/*
 * Builds the own-item header from its layout and fills it from the answer. tagsOf turns the
 * answer's three optional values into tag titles, which show passes to the three tag buttons along
 * with the texts, the select-all state and the fold arrows.
 */
#include "quote/ZQPriceDetailHeader.h"

#include "quote/ZQQuoteTag.h"

ZQPriceDetailHeader::ZQPriceDetailHeader()
{
    outlet("selectedBtn", selectedBtn_);
    outlet("allCountryBtn", allCountryBtn_);
    outlet("fastPayBtn", fastPayBtn_);
    outlet("thridBtn", thridBtn_);
    outlet("InsurCompanyLB", InsurCompanyLB_);
    outlet("RebatePercentLB", RebatePercentLB_);
    outlet("jiantouZhoBtn", jiantouZhoBtn_);
    outlet("jiantouXiaImage", jiantouXiaImage_);
    loadLayout("ZQPriceDetailHeader");
    // The three tag buttons are styled once here; show later changes only their titles and
    // visibility.
    for (auto* tag : {allCountryBtn(), fastPayBtn(), thridBtn()}) {
        styleQuoteTag(tag);
    }
}

ZQPriceDetailHeader::Tags ZQPriceDetailHeader::tagsOf(const core::Value& first, const core::Value& second,
                                                      const core::Value& third)
{
    Tags tags;
    const std::array<const core::Value*, 3> values{&first, &second, &third};
    for (std::size_t i = 0; i < values.size(); ++i) {
        // A value that core::isEmptyValue finds empty leaves its slot without a title; values "X",
        // empty, "Y" give "X", none, "Y".
        if (!core::isEmptyValue(*values[i])) {
            tags[i] = values[i]->stringValue();
        }
    }
    return tags;
}

void ZQPriceDetailHeader::show(const std::string& provider, const std::string& rebate, const Tags& tags, bool allChosen,
                               bool unfolded)
{
    InsurCompanyLB()->setText(provider);
    RebatePercentLB()->setText(rebate);
    const std::array<ui::Button*, 3> buttons{allCountryBtn(), fastPayBtn(), thridBtn()};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        showQuoteTag(buttons[i], tags[i]);
    }
    selectedBtn()->setSelected(allChosen);
    // Exactly one arrow shows: the button while folded, the image while unfolded.
    jiantouZhoBtn()->setHidden(unfolded);
    jiantouXiaImage()->setHidden(!unfolded);
}
