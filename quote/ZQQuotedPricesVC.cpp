/*
 * Shows two orange buttons side by side, each pushing its own quote screen titled "途沃车险"; a table
 * of title and member action drives them both.
 */
#include "quote/ZQQuotedPricesVC.h"

#include "platform/ui/Button.h"
#include "quote/ZQCheXianFastVC.h"
#include "quote/ZQCheXianJQVC.h"

namespace {

constexpr const char* kTitle = "途沃车险";

} // namespace

void ZQQuotedPricesVC::viewDidLoad()
{
    ZQViewController::viewDidLoad();
    const std::pair<const char*, void (ZQQuotedPricesVC::*)()> kinds[] = {
        {"快速报价", &ZQQuotedPricesVC::setFastedAction},
        {"精确报价", &ZQQuotedPricesVC::setInsuranceAction},
    };
    // The buttons are 100 points wide, starting at x = 100, so the first spans 100 to 200 and the
    // second 200 to 300, touching.
    double x = 100;
    for (const auto& [title, action] : kinds) {
        auto button = std::make_shared<ui::Button>(ui::Button::Type::Custom, ui::Rect(x, 100, 100, 100));
        button->setBackgroundColor(ui::Color::rgb(235, 91, 38));
        button->setTitle(title, ui::ControlState::Normal);
        // Each button's press calls the member action paired with its title in the table above.
        addAction(*button, action);
        view()->addSubview(button);
        x += 100;
    }
}

void ZQQuotedPricesVC::setFastedAction()
{
    auto quote = std::make_shared<ZQCheXianFastVC>();
    quote->setTitle(kTitle);
    pushNewViewController(quote);
}

void ZQQuotedPricesVC::setInsuranceAction()
{
    auto workbench = std::make_shared<ZQCheXianJQVC>();
    workbench->setTitle(kTitle);
    pushNewViewController(workbench);
}
