#pragma once

#include "platform/core/Value.h"
#include "platform/ui/Color.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutOwner.h"
#include "platform/ui/TableViewCell.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// What the cells of one redemption code share: the labels of the product
// and its code, the bordered state tag and the state's stamp. A state
// paints the cell: not used yet ("weiduihun"), used ("yiduihuan", the tag
// greyed and the price darkened) or expired (its stamp, every label
// greyed). A reused cell first takes back what its layout gave the labels.
//
// A cell registers its own outlets in its constructor, then loads its
// layout with loadCodeLayout.
class ZQCodeCell : public ui::TableViewCell, public ui::LayoutOwner {
public:
    // A code's state.
    enum State { kNotUsed = 0, kUsed = 1, kExpired = 2 };

    [[nodiscard]] ui::Label* userNameLB() const { return userNameLB_.lock().get(); }
    [[nodiscard]] ui::Label* titleLB() const { return titleLB_.lock().get(); }
    [[nodiscard]] ui::Label* textLB() const { return textLB_.lock().get(); }
    [[nodiscard]] ui::Label* duihuanNunLB() const { return duihuanNunLB_.lock().get(); }
    [[nodiscard]] ui::Label* priceLB() const { return priceLB_.lock().get(); }
    [[nodiscard]] ui::ImageView* duihuanImage() const { return duihuanImage_.lock().get(); }
    [[nodiscard]] ui::Label* IntimeLB() const { return IntimeLB_.lock().get(); }
    [[nodiscard]] ui::Label* statusLB() const { return statusLB_.lock().get(); }
    [[nodiscard]] ui::Label* nameTextLB() const { return nameTextLB_.lock().get(); }
    [[nodiscard]] ui::Label* duihuanTextLB() const { return duihuanTextLB_.lock().get(); }

protected:
    // The stamps that differ between the cells: of an expired code, and of
    // a state the service does not name (none when empty).
    struct Stamps {
        std::string expired;
        std::string unknown;
    };

    // The characters of an expiry's date and the blank after it.
    static constexpr std::size_t kDateLength = 11;

    explicit ZQCodeCell(std::string reuseIdentifier);

    // Loads the layout, keeps what it gives the labels and borders the tag.
    void loadCodeLayout(const std::string& layoutName);
    // The labels a state paints, those the layout has, in a fixed order.
    [[nodiscard]] std::vector<ui::Label*> codeLabels() const;
    // Gives the labels back the layout's texts and colours, all shown.
    void restoreCodeLayout();
    // The state's stamp and colours; the tag keeps a blank on each side of
    // its text, and its border takes the tag's colour.
    void showCodeState(const core::Value& status, const Stamps& stamps);

private:
    std::weak_ptr<ui::Label> userNameLB_;
    std::weak_ptr<ui::Label> titleLB_;
    std::weak_ptr<ui::Label> textLB_;
    std::weak_ptr<ui::Label> duihuanNunLB_;
    std::weak_ptr<ui::Label> priceLB_;
    std::weak_ptr<ui::ImageView> duihuanImage_;
    std::weak_ptr<ui::Label> IntimeLB_;
    std::weak_ptr<ui::Label> statusLB_;
    std::weak_ptr<ui::Label> nameTextLB_;
    std::weak_ptr<ui::Label> duihuanTextLB_;
    // What the layout gave each label: its text and colour.
    std::map<const ui::Label*, std::pair<std::string, ui::Color>> layoutLooks_;
};
