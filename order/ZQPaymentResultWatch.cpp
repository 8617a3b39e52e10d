#include "order/ZQPaymentResultWatch.h"

std::uint64_t ZQPaymentResultWatch::shown_ = 0;

void ZQPaymentResultWatch::resultShown() { ++shown_; }

bool ZQPaymentResultWatch::takeNewResult()
{
    if (seen_ == shown_) {
        return false;
    }
    seen_ = shown_;
    return true;
}
