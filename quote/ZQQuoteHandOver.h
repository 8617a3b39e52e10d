#pragma once

#include "api/endpoints/ZQCitiesHttp.h"
#include "platform/core/Value.h"

#include <memory>
#include <string>
#include <vector>

class ZQPriceDetailVC;

// What the quote forms (the quick quote and the agent workbench) share:
// the city wheel's names and the quote list they hand the form over to.

// Every `CityName` of a cities answer, in its order.
[[nodiscard]] std::vector<std::string> quoteCityNames(const ZQCitiesData& cities);

// The quote list for the price as typed and the chosen coverages, with
// the city whose name the city button shows after its leading blank (no
// city when none matches), tab bar hidden. Null when the price is below
// 1: the form then shows "车辆总价不能为空" and opens nothing.
[[nodiscard]] std::shared_ptr<ZQPriceDetailVC> makeQuoteList(const std::string& price, core::ListPtr coverages,
                                                             const std::string& cityTitle,
                                                             const ZQCitiesData& cities);
