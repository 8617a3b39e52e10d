/*
 * Copies the values and empties only the plate and the two start dates.
 */
#include "quote/ZQCarRoadValues.h"

ZQCarRoadValues ZQCarRoadValues::withoutPlateAndDates() const
{
    ZQCarRoadValues values = *this;
    values.CarPlate = {};
    values.strongInsurTime = {};
    values.businessTime = {};
    return values;
}
