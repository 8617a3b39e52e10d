#pragma once

#include "api/endpoints/ZQGiftListHttp.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutOwner.h"
#include "platform/ui/TableViewCell.h"

#include <map>
#include <memory>
#include <string>

// A gift with a redemption code in the gift list, from the layout
// "ZQPresentCell": the title, the detail, the price, the code with its
// expiry, the state's stamp and tag, and for an order gift the car owner,
// for an activity gift the company. Two clear buttons lie over it: the top
// band (`setBtn`, the order or the usage guide) and, on an activity gift
// only, the band over "复制兑换码" (`copyBtn`). Both carry the section of
// their row as their tag. A reused cell shows only what its own gift calls
// for.
class ZQPresentCell : public ui::TableViewCell, public ui::LayoutOwner {
public:
    static constexpr const char* kIdentifier = "ZQPresentCell";
    static constexpr double kTopBandHeight = 45;
    static constexpr double kCopyBandY = 145;

    explicit ZQPresentCell(std::string reuseIdentifier = kIdentifier);
    [[nodiscard]] std::string className() const override { return "ZQPresentCell"; }

    // The gift of section `section`, with its usage guide open or closed.
    void showGift(const GiftListData& gift, int section, bool guideOpen);

    // The row's height for the gift's detail: it wraps at 205 points and
    // takes at most two lines.
    [[nodiscard]] static double heightFor(const GiftListData& gift);
    // "兑换码有效期至:…", the date alone of a longer time.
    [[nodiscard]] static std::string expiryText(const std::string& expireTime);

    [[nodiscard]] ui::Button* setBtn() const { return setBtn_.get(); }
    [[nodiscard]] ui::Button* copyBtn() const { return copyBtn_.get(); }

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
    [[nodiscard]] ui::ImageView* jiantouzuoImage() const { return jiantouzuoImage_.lock().get(); }
    [[nodiscard]] ui::ImageView* jiantouxiaImage() const { return jiantouxiaImage_.lock().get(); }
    [[nodiscard]] ui::Label* explainLB() const { return explainLB_.lock().get(); }

private:
    // The labels whose text and colour a gift sets, each with its layout's.
    [[nodiscard]] std::vector<ui::Label*> paintedLabels() const;
    void restoreLayout();
    void showState(const GiftListData& gift);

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
    std::weak_ptr<ui::ImageView> jiantouzuoImage_;
    std::weak_ptr<ui::ImageView> jiantouxiaImage_;
    std::weak_ptr<ui::Label> explainLB_;
    std::weak_ptr<ui::ImageView> hengxianImage_;
    std::weak_ptr<ui::Label> shiyonTypeLb_;
    std::shared_ptr<ui::Button> setBtn_;
    std::shared_ptr<ui::Button> copyBtn_;
    // What the layout gave each painted label: its text and colour.
    std::map<const ui::Label*, std::pair<std::string, ui::Color>> layoutLooks_;
};
