/*
 * Builds the Insurances JSON array: models become dictionaries, dictionaries pass through
 * unchanged, other items are dropped, and a value that is not a list gives an empty array.
 */
#include "api/InsurancesText.h"

#include "api/ZQDataModel.h"
#include "platform/core/Json.h"

std::string insurancesText(const core::Value& coverages)
{
    auto objects = core::makeList();
    if (coverages.isList()) {
        for (const auto& item : *coverages.list()) {
            if (auto model = item.as<ZQDataModel>()) {
                objects->append(core::Value(model->convertToDictionary()));
            } else if (item.isDictionary()) {
                objects->append(item);
            }
        }
    }
    return core::writeJson(core::Value(objects));
}
