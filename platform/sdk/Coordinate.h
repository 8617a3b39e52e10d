#pragma once

namespace sdk {

// A place on the earth, in degrees.
struct Coordinate {
    double latitude = 0;
    double longitude = 0;
    friend bool operator==(const Coordinate&, const Coordinate&) = default;
};

} // namespace sdk
