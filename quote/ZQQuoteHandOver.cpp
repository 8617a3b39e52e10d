#include "quote/ZQQuoteHandOver.h"

#include "quote/ZQCoverageChooser.h"
#include "quote/ZQPriceDetailVC.h"

std::vector<std::string> quoteCityNames(const ZQCitiesData& cities)
{
    std::vector<std::string> names;
    for (const auto& city : modelsOf<CitiesData>(cities.Cities())) {
        names.push_back(city->CityName().text());
    }
    return names;
}

std::shared_ptr<ZQPriceDetailVC> makeQuoteList(const std::string& price, core::ListPtr coverages,
                                               const std::string& cityTitle, const ZQCitiesData& cities)
{
    auto quote = std::make_shared<ZQPriceDetailVC>();
    quote->tiaozhuantype = false;
    quote->Price = core::Value(price);
    quote->insuranceAry = std::move(coverages);
    quote->Cate = core::Value("1");
    quote->hidesBottomBarWhenPushed = true;
    const std::string shownCity = ZQCoverageChooser::withoutFirstCharacter(cityTitle);
    for (const auto& city : modelsOf<CitiesData>(cities.Cities())) {
        if (city->CityName().text() == shownCity) {
            quote->City = city->CityID();
            quote->cityName = city->CityName();
        }
    }
    if (quote->Price.intValue() < 1) {
        return nullptr;
    }
    return quote;
}
