/*
 * Turns the city button, the price field and the coverage chooser into a quote that is handed to
 * the next screen. create makes the form the field's delegate and the chooser's city callback.
 * pickeSelect fills the chooser's wheel with the names from the cities answer, and cityPicked
 * writes the pick back onto the button. openQuote reads the button's title, the typed price and
 * the chosen coverages into a ZQQuoteHandOver through makeQuote. It then pushes the quote list, or
 * one insurer's detail when an insurer id is given.
 */
#include "quote/ZQQuoteForm.h"

#include "platform/core/Owner.h"
#include "quote/ZQBaoXianDetailsVC.h"
#include "quote/ZQCoverageChooser.h"
#include "quote/ZQPriceDetailVC.h"
#include "shell/ZQViewController.h"

#include <optional>
#include <vector>

namespace {

// Every `CityName` of a cities answer, in its order.
std::vector<std::string> quoteCityNames(const ZQCitiesData& cities)
{
    std::vector<std::string> names;
    // Names are taken in the answer's order, so the wheel lists cities in the order the server
    // sent them.
    for (const auto& city : modelsOf<CitiesData>(cities.Cities())) {
        names.push_back(city->CityName().text());
    }
    return names;
}

// The quote of the price as typed and the chosen coverages, with the city
// whose name the city button shows after its leading blank (no city when
// none matches); none when the price is below 1.
std::optional<ZQQuoteHandOver> makeQuote(const std::string& price, core::ListPtr coverages,
                                         const std::string& cityTitle, const ZQCitiesData& cities)
{
    ZQQuoteHandOver quote;
    quote.Price = core::Value(price);
    quote.insuranceAry = std::move(coverages);
    // cityPicked titles the button with a leading blank, so picking "上海" shows " 上海"; stripping
    // the first character gives back "上海" to compare with each CityName.
    const std::string shownCity = ZQCoverageChooser::withoutFirstCharacter(cityTitle);
    for (const auto& city : modelsOf<CitiesData>(cities.Cities())) {
        // The loop does not stop at a match, so with duplicate names the last matching city wins;
        // with no match City and cityName stay unset and the quote still goes on.
        if (city->CityName().text() == shownCity) {
            quote.City = city->CityID();
            quote.cityName = city->CityName();
        }
    }
    // The price is checked only after the other fields are filled, and a low price discards the
    // whole quote; a typed "0.5", read as a whole number, is 0 and gives no quote.
    if (quote.Price.intValue() < 1) {
        return std::nullopt;
    }
    return quote;
}

// The quote list across insurers, tab bar hidden.
ui::ViewControllerPtr makeQuoteList(const ZQQuoteHandOver& quote)
{
    auto list = std::make_shared<ZQPriceDetailVC>();
    // handOverTo copies every field, including the coverage list pointer, onto the new screen;
    // Cate and the bar flag are then set on that screen alone.
    quote.handOverTo(*list);
    list->Cate = core::Value("1");
    list->hidesBottomBarWhenPushed = true;
    return list;
}

// The insurer's quote detail; the coverages become dictionaries in the
// list object itself.
ui::ViewControllerPtr makeInsurerDetail(ZQQuoteHandOver& quote, const std::string& insuranceCompanyID)
{
    // The conversion runs before handOverTo, so the detail's copy of the list pointer sees
    // dictionaries, and so does anyone else holding that list object.
    quote.coveragesAsDictionaries();
    auto detail = std::make_shared<ZQBaoXianDetailsVC>();
    quote.handOverTo(*detail);
    detail->InsuranceCompanyID = core::Value(insuranceCompanyID);
    return detail;
}

} // namespace

std::shared_ptr<ZQQuoteForm> ZQQuoteForm::create(std::weak_ptr<ui::Button> cityBtn,
                                                 std::weak_ptr<ui::TextField> inputPriceTF,
                                                 const std::shared_ptr<ZQCoverageChooser>& chooser)
{
    // The button is styled only if it is still alive; a gone button leaves the form without this
    // framing.
    if (auto button = cityBtn.lock()) {
        button->layer().setCornerRadius(3);
        button->layer().setBorderWidth(1);
        button->layer().setBorderColor(ui::Color::lightGray());
    }
    // cityBtn can be moved here because it is not needed again, while inputPriceTF is copied
    // because it is locked and given to the chooser below.
    auto form = std::make_shared<ZQQuoteForm>(std::move(cityBtn), inputPriceTF, chooser);
    if (auto field = inputPriceTF.lock()) {
        field->setDelegate(form);
    }
    chooser->setPriceField(inputPriceTF);
    // The chooser reports each picked city back through cityPicked, which retitles the button.
    chooser->setCityPicked(core::whileAlive(form, &ZQQuoteForm::cityPicked));
    return form;
}

ZQQuoteForm::ZQQuoteForm(std::weak_ptr<ui::Button> cityBtn, std::weak_ptr<ui::TextField> inputPriceTF,
                         std::weak_ptr<ZQCoverageChooser> chooser)
    : cityBtn_(std::move(cityBtn)), inputPriceTF_(std::move(inputPriceTF)), chooser_(std::move(chooser)),
      citiesHttp_(ZQCitiesHttp::create())
{
}

// The city.

void ZQQuoteForm::pickeSelect(ui::Button& sender)
{
    auto chooser = chooser_.lock();
    // Buttons with any other tag are ignored, as is a press after the chooser is gone.
    if (sender.tag() != kCityButtonTag || !chooser) {
        return;
    }
    chooser->pickCity(quoteCityNames(*citiesHttp_->resultModel()));
}

void ZQQuoteForm::cityPicked(const std::string& name)
{
    // The name is kept in cityName_ for readers of cityName(), while makeQuote matches against the
    // button's title instead.
    cityName_ = name;
    if (auto button = cityBtn_.lock()) {
        button->setTitle(" " + name, ui::ControlState::Normal);
    }
}

// The price field and the keyboard.

bool ZQQuoteForm::textFieldShouldBeginEditing(ui::TextField& field)
{
    if (auto chooser = chooser_.lock()) {
        chooser->hidePickerView();
    }
    // The keyboard type and return key are set again each time editing starts, before the field
    // takes focus.
    field.setKeyboardType(ui::KeyboardType::NumbersAndPunctuation);
    field.setReturnKeyType(ui::ReturnKeyType::Done);
    return true;
}

bool ZQQuoteForm::textFieldShouldReturn(ui::TextField& field)
{
    field.resignFirstResponder();
    return true;
}

// The quote.

void ZQQuoteForm::openQuote(ZQViewController& screen, const std::string& insuranceCompanyID)
{
    auto field = inputPriceTF_.lock();
    auto button = cityBtn_.lock();
    auto chooser = chooser_.lock();
    // If any of the three is gone, nothing happens and no message is shown.
    if (!field || !button || !chooser) {
        return;
    }
    // The keyboard goes down before the text is read, so an edit still in progress ends first.
    field->resignFirstResponder();
    auto quote =
        makeQuote(field->text(), chooser->chosenCoverages(), button->currentTitle(), *citiesHttp_->resultModel());
    if (!quote) {
        screen.showText("车辆总价不能为空");
        return;
    }
    // No insurer: none given, an empty text or "nil".
    if (insuranceCompanyID.empty() || core::isEmptyValue(core::Value(insuranceCompanyID))) {
        screen.pushNewViewController(makeQuoteList(*quote));
        return;
    }
    screen.pushNewViewController(makeInsurerDetail(*quote, insuranceCompanyID));
}
