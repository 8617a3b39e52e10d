#pragma once

#include "platform/core/Owner.h"
#include "platform/ui/View.h"

#include <array>
#include <functional>
#include <string>

// The key pad of the provinces' plate keys, nine keys a row, that the
// insured-information form slides up under its plate field. A tap on a
// key hands its title to the form.
class ZQProvinceKeyPad : public ui::View {
public:
    using KeyHandler = std::function<void(const std::string& province)>;

    static constexpr double kHeight = 215;
    static constexpr int kKeysPerRow = 9;
    static constexpr double kKeyWidth = 27;
    static constexpr double kKeyHeight = 37;
    // The first key of every plate, one per province, in the pad's order.
    static constexpr std::array<const char*, 31> kProvinces{
        "京", "浙", "沪", "苏", "粤", "鲁", "晋", "冀", "豫", "川", "渝", "辽", "吉", "黑", "皖", "鄂",
        "湘", "赣", "闽", "陕", "甘", "宁", "蒙", "津", "贵", "云", "桂", "琼", "青", "新", "藏"};

    // The pad `width` wide with its top at `top`; a key's tap runs
    // `tapped` while `owner` lives.
    ZQProvinceKeyPad(double width, double top, core::Owner owner, KeyHandler tapped);
    [[nodiscard]] std::string className() const override { return "ZQProvinceKeyPad"; }
};
