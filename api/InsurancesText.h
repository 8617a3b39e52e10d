#pragma once

#include "platform/core/Value.h"

#include <string>

// The request field `Insurances`: the chosen coverages as one JSON array,
// one object per coverage in list order, keyed by the fields that hold a
// value. Elements may be `InsuranceModel` objects or their dictionary form
// (the quote list turns them into dictionaries in place); anything else is
// left out.
[[nodiscard]] std::string insurancesText(const core::Value& coverages);
