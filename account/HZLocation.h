#pragma once

#include <string>

// The area the member chose on the area picker: the ids (the region
// database's `id` column) and the names of the province, city and
// district. A city without districts leaves the district's two fields empty.
struct HZLocation {
    std::string provinceID;
    std::string cityID;
    std::string areaID;
    std::string state;
    std::string city;
    std::string district;

    // The province, city and district run together, as an address's area is
    // written.
    [[nodiscard]] std::string areaText() const { return state + city + district; }
};
