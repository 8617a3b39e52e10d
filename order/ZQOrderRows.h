#pragma once

#include "api/endpoints/ZQOrderShowHttp.h"
#include "platform/ui/TableViewCell.h"

#include <memory>
#include <string>
#include <vector>

class ZQBuyServiceDetailVC;

// What the screens of an insurance order show of its answer alike: the
// premium and insured rows, the gift rows with their arrow, and the
// product detail a gift opens.
class ZQOrderRows {
public:
    ZQOrderRows() = delete;

    // The rows' labels and values, in parallel.
    struct Rows {
        std::vector<std::string> labels;
        std::vector<std::string> values;
    };

    // The reuse identifier of a gift row (makeGiftCell).
    static constexpr const char* kGiftCell = "ZQOrderDetailGiftCell";

    // Whether the order comes with the app's own package (OakPrice of 1 or more).
    [[nodiscard]] static bool hasOwnPackage(const ZQOrderShowData& order);
    // With the own package, the insurer's and the package's prices first;
    // then the car and the insured: "车牌号码", "投保城市", `insuredLabel`,
    // "手机号", "身份证号", "商业险生效时间", "交强险生效时间".
    [[nodiscard]] static Rows premiumRows(const ZQOrderShowData& order, const std::string& insuredLabel);
    // A two-label row (ZQOrderDetailCall) with the arrow at its right edge.
    [[nodiscard]] static ui::TableViewCellPtr makeGiftCell();
    // The product detail of a gift, in the member's city station, or
    // Hangzhou's ("1") when the member has none.
    [[nodiscard]] static std::shared_ptr<ZQBuyServiceDetailVC> giftProduct(const GiftsData& gift);
    // A value of an answer as text: unset and null are the empty text.
    [[nodiscard]] static std::string textOf(const core::Value& value);
};
