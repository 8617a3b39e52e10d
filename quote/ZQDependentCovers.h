#pragma once

#include <array>
#include <string_view>

// The five add-on covers that follow the switch of the first coverage:
// switching it off takes them out of the list, switching it on brings them
// back switched on. Matched against a coverage's `Name` letter for letter.
struct ZQDependentCovers {
    static constexpr std::array<std::string_view, 5> names = {"玻璃险", "涉水险", "划痕险", "自燃险", "指定装修"};

    [[nodiscard]] static bool contains(std::string_view name)
    {
        for (const auto dependent : names) {
            if (dependent == name) {
                return true;
            }
        }
        return false;
    }
};
