#pragma once

#include "platform/sdk/Coordinate.h"
#include "platform/sdk/SharedInstance.h"
#include "platform/sdk/StandIn.h"

#include <functional>
#include <optional>
#include <string>

namespace sdk {

// Stand-in for the reverse geocoder: a coordinate to the name of its city.
// The test or the terminal sets the city it finds (or none: a failure).
class Geocoder : public StandIn, public SharedInstance<Geocoder> {
public:
    using CityCallback = std::function<void(std::optional<std::string> city)>;

    // The answer comes on the main run loop.
    void reverseGeocode(const Coordinate& coordinate, CityCallback callback);

    void setCity(std::optional<std::string> city) { city_ = std::move(city); }

private:
    std::optional<std::string> city_;
};

} // namespace sdk
