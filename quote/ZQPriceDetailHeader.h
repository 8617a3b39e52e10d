#pragma once

#include "platform/core/Value.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "shell/ZQLayoutView.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

// The header of the own add-on items on the quote list and the quote
// detail, from the layout "ZQPriceDetailHeader": the select-all box, the
// provider's name and points rebate, three tags, and the arrows that say
// whether the items are unfolded. The screen adds the box's action and a
// tap recognizer for the rest of the header.
class ZQPriceDetailHeader : public ZQLayoutView {
public:
    // A tag's title, or none for a hidden tag.
    using Tags = std::array<std::optional<std::string>, 3>;

    static constexpr double kHeight = 80;

    ZQPriceDetailHeader();
    [[nodiscard]] std::string className() const override { return "ZQPriceDetailHeader"; }

    // Shows the provider, the rebate text, the tags, the box ticked when
    // every item is chosen, and the arrow of the fold state.
    void show(const std::string& provider, const std::string& rebate, const Tags& tags, bool allChosen, bool unfolded);
    // The tags of the answer's three values; a value the answer leaves out hides its tag.
    [[nodiscard]] static Tags tagsOf(const core::Value& first, const core::Value& second, const core::Value& third);

    [[nodiscard]] ui::Button* selectedBtn() const { return selectedBtn_.lock().get(); }
    [[nodiscard]] ui::Button* allCountryBtn() const { return allCountryBtn_.lock().get(); }
    [[nodiscard]] ui::Button* fastPayBtn() const { return fastPayBtn_.lock().get(); }
    [[nodiscard]] ui::Button* thridBtn() const { return thridBtn_.lock().get(); }
    [[nodiscard]] ui::Label* InsurCompanyLB() const { return InsurCompanyLB_.lock().get(); }
    [[nodiscard]] ui::Label* RebatePercentLB() const { return RebatePercentLB_.lock().get(); }
    [[nodiscard]] ui::Button* jiantouZhoBtn() const { return jiantouZhoBtn_.lock().get(); }
    [[nodiscard]] ui::ImageView* jiantouXiaImage() const { return jiantouXiaImage_.lock().get(); }

private:
    std::weak_ptr<ui::Button> selectedBtn_;
    std::weak_ptr<ui::Button> allCountryBtn_;
    std::weak_ptr<ui::Button> fastPayBtn_;
    std::weak_ptr<ui::Button> thridBtn_;
    std::weak_ptr<ui::Label> InsurCompanyLB_;
    std::weak_ptr<ui::Label> RebatePercentLB_;
    std::weak_ptr<ui::Button> jiantouZhoBtn_;
    std::weak_ptr<ui::ImageView> jiantouXiaImage_;
};
