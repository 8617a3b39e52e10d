/*
 * Records each request and hands the currently set city, or nothing, to the callback; the
 * coordinate does not affect the answer.
 */
#include "platform/sdk/Geocoder.h"

namespace sdk {

void Geocoder::reverseGeocode(const Coordinate& coordinate, CityCallback callback)
{
    record("reverseGeocode", {core::Value(coordinate.latitude), core::Value(coordinate.longitude)});
    deliverTo(std::move(callback), city_);
}

} // namespace sdk
