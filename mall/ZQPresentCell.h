#pragma once

#include "api/endpoints/ZQGiftListHttp.h"
#include "order/ZQCodeCell.h"
#include "platform/ui/Button.h"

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
class ZQPresentCell : public ZQCodeCell {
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

    [[nodiscard]] ui::ImageView* jiantouzuoImage() const { return jiantouzuoImage_.lock().get(); }
    [[nodiscard]] ui::ImageView* jiantouxiaImage() const { return jiantouxiaImage_.lock().get(); }
    [[nodiscard]] ui::Label* explainLB() const { return explainLB_.lock().get(); }

private:
    void restoreLayout();

    std::weak_ptr<ui::ImageView> jiantouzuoImage_;
    std::weak_ptr<ui::ImageView> jiantouxiaImage_;
    std::weak_ptr<ui::Label> explainLB_;
    std::weak_ptr<ui::ImageView> hengxianImage_;
    std::weak_ptr<ui::Label> shiyonTypeLb_;
    std::shared_ptr<ui::Button> setBtn_;
    std::shared_ptr<ui::Button> copyBtn_;
};
