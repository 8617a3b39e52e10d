#include "order/ZQPaymentMark.h"

namespace {

// The mark's holders keep it; the app only watches it.
std::weak_ptr<const ZQPaymentMark> heldMark;

} // namespace

ZQPaymentMark::Held ZQPaymentMark::take()
{
    if (isHeld()) {
        return nullptr;
    }
    Held mark(new ZQPaymentMark());
    heldMark = mark;
    return mark;
}

bool ZQPaymentMark::isHeld() { return !heldMark.expired(); }
