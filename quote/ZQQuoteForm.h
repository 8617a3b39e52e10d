#pragma once

#include "api/endpoints/ZQCitiesHttp.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextFieldDelegate.h"

#include <memory>
#include <string>

class ZQCoverageChooser;
class ZQPriceDetailVC;
class ZQViewController;

// The quote form beside the coverage chooser of the quick quote, of the
// agent workbench and of the activity quick quote: the city button (tag
// 100) that raises the chooser's wheel with the quote cities, the field of
// the car's total price (in 万元), and the quote screen the form is handed
// over to: the quote list, or one insurer's quote detail. The screen owns
// the form beside its chooser, makes it once its outlets are bound, sends
// the cities request and forwards its city button and its quote button
// here. The form is the price field's delegate; it holds the views and the
// chooser weakly.
class ZQQuoteForm : public std::enable_shared_from_this<ZQQuoteForm>, public ui::TextFieldDelegate {
public:
    static constexpr int kCityButtonTag = 100;

    // Makes the form the price field's delegate and the chooser's hand for
    // the price field and for a picked city; the city button gets rounded
    // corners and a light grey border.
    [[nodiscard]] static std::shared_ptr<ZQQuoteForm> create(std::weak_ptr<ui::Button> cityBtn,
                                                             std::weak_ptr<ui::TextField> inputPriceTF,
                                                             const std::shared_ptr<ZQCoverageChooser>& chooser);
    ZQQuoteForm(std::weak_ptr<ui::Button> cityBtn, std::weak_ptr<ui::TextField> inputPriceTF,
                std::weak_ptr<ZQCoverageChooser> chooser);

    // The quote cities, which the screen requests.
    [[nodiscard]] const std::shared_ptr<ZQCitiesHttp>& citiesHttp() const { return citiesHttp_; }
    // The city picked last on the wheel; empty before.
    [[nodiscard]] const std::string& cityName() const { return cityName_; }

    // The city button: the wheel rises with the quote cities.
    void pickeSelect(ui::Button& sender);
    // The quote button: the keyboard goes down and the screen opens the
    // quote list, or, when `insuranceCompanyID` names an insurer (neither
    // empty nor "nil"), that insurer's quote detail with the coverages as
    // dictionaries; it shows "车辆总价不能为空" instead when the price read
    // as a whole number is below 1.
    void openQuote(ZQViewController& screen, const std::string& insuranceCompanyID = {});

    // The price field: the wheel goes down when typing starts; return ends it.
    [[nodiscard]] bool textFieldShouldBeginEditing(ui::TextField& field) override;
    [[nodiscard]] bool textFieldShouldReturn(ui::TextField& field) override;

private:
    void cityPicked(const std::string& name);

    std::weak_ptr<ui::Button> cityBtn_;
    std::weak_ptr<ui::TextField> inputPriceTF_;
    std::weak_ptr<ZQCoverageChooser> chooser_;
    std::shared_ptr<ZQCitiesHttp> citiesHttp_;
    std::string cityName_;
};
