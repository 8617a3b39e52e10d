#pragma once

#include "api/ZQEndpoint.h"
#include "api/endpoints/ZQAddCarInforHttp.h"

// The car fields of the registration on the same path.
#define ZQ_FIELDS_ZQCarInfroPara(F) ZQ_FIELDS_ZQAddCarInforPara(F)
ZQ_MODEL_CLASS(ZQCarInfroPara, ZQParameterModel)

#define ZQ_FIELDS_ZQCarInfroData(F)
ZQ_MODEL_CLASS(ZQCarInfroData, ZQResultModel)

ZQ_ENDPOINT(ZQCarInforHttp, ZQCarInfroPara, ZQCarInfroData, "safe/car/add-car-info", Form)
