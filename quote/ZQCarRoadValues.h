#pragma once

#include "platform/core/Value.h"

// The values that travel with a quote through order writing's car screens
// to the order form: the quote itself, the owner, the policies' start dates
// and the plate. A value an opener leaves unset stays unset, so a request
// leaves it out of its form.
struct ZQCarRoadValues {
    // YES sends the car-model list's "下一步" to the coverage plan; no road sets it.
    bool tiaozhuantype = false;
    // The flow mode of the quote road ("快速报价").
    core::Value paritiy;
    // The car owner's name.
    core::Value name;
    // Start dates "yyyy-MM-dd" of the compulsory and of the commercial cover.
    core::Value strongInsurTime;
    core::Value businessTime;
    // The plate (the car data form's `licenseNumer`).
    core::Value CarPlate;
    // The quote: its city-station id, the car's price, the chosen insurer,
    // the chosen coverages (`InsuranceModel`s, the opener's own list) and
    // the ids of the chosen own add-on items.
    core::Value City;
    core::Value Price;
    core::Value InsuranceCompanyID;
    core::ListPtr insuranceAry;
    core::ListPtr InsuranceIDArray;

    // The same values without the plate and the two start dates.
    [[nodiscard]] ZQCarRoadValues withoutPlateAndDates() const;
};
