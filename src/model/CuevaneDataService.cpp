/*
 * Defines the interface's virtual destructor outside the class body.
 */
#include "model/CuevaneDataService.h"

namespace marvisto {

CuevaneDataService::~CuevaneDataService() = default;

}
