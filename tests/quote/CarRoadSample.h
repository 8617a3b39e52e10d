#pragma once

#include "api/InsuranceModel.h"
#include "quote/ZQCarRoadValues.h"

// The values a member's quote brings to the car screens: 张三's car with
// the plate 浙A12345, insured from 2027 in station 11, one coverage and two
// own add-on items.
inline ZQCarRoadValues sampleCarRoad()
{
    ZQCarRoadValues values;
    values.paritiy = core::Value("快速报价");
    values.name = core::Value("张三");
    values.strongInsurTime = core::Value("2027-01-01");
    values.businessTime = core::Value("2027-01-02");
    values.CarPlate = core::Value("浙A12345");
    values.City = core::Value("11");
    values.Price = core::Value("15");
    values.InsuranceCompanyID = core::Value("3");
    values.insuranceAry = std::make_shared<core::List>();
    values.insuranceAry->append(core::Value::model(InsuranceModel::create()));
    values.InsuranceIDArray =
        std::make_shared<core::List>(std::vector<core::Value>{core::Value("71"), core::Value("72")});
    return values;
}
