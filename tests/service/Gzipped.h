#pragma once

#include "tests/service/Response.h"

namespace fixture {

// The answer with its body packed by gzip and the header that says so
// ("Content-Encoding: gzip"), for the client to unpack. A body of a few
// megabytes of one repeated byte packs into a few kilobytes.
[[nodiscard]] Response gzipped(Response answer);

} // namespace fixture
