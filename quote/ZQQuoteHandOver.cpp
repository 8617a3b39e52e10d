/*
 * Rewrites the coverage list in place by index, turning model entries into dictionaries and
 * leaving other entries untouched.
 */
#include "quote/ZQQuoteHandOver.h"

#include "api/ZQDataModel.h"

void ZQQuoteHandOver::coveragesAsDictionaries()
{
    if (!insuranceAry) {
        insuranceAry = core::makeList();
    }
    for (std::size_t i = 0; i < insuranceAry->size(); ++i) {
        if (auto model = insuranceAry->at(i).as<ZQDataModel>()) {
            insuranceAry->set(i, core::Value(model->convertToDictionary()));
        }
    }
}
