/*
 * Unbound owners are always alive; bound ones while their pointer lives.
 */
#include "platform/core/Owner.h"

namespace core {

bool Owner::alive() const { return !bound_ || !owner_.expired(); }

} // namespace core
