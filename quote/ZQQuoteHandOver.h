#pragma once

#include "platform/core/Value.h"

// The quote as one quote screen hands it to the next: the quick quote or
// the workbench to the quote list, the quote list to an insurer's quote
// detail. The screens that take it are one with it (they derive from it),
// so an opener sets its fields on the screen it opens.
struct ZQQuoteHandOver {
    // YES hands the quote from the quote detail straight to the order form,
    // NO to the insured-information form.
    bool tiaozhuantype = false;
    // The city-station id and name of the quote city; unset when none was found.
    core::Value City;
    core::Value cityName;
    // The car's total price as typed (in 万元).
    core::Value Price;
    // The chosen coverages: the opener's own list object.
    core::ListPtr insuranceAry;

    // This screen's quote given to the next screen.
    void handOverTo(ZQQuoteHandOver& next) const { next = *this; }
    // Replaces each coverage that is still a model (`InsuranceModel`) by
    // its dictionary form, in the same list object, so that whoever shares
    // the list sees the dictionaries; a missing list becomes an empty one.
    void coveragesAsDictionaries();
};
