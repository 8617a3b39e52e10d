/*
 * Packs a response body into one gzip stream with a single deflate call at the best compression,
 * then adds the Content-Encoding header; any zlib failure throws.
 */
#include "tests/service/Gzipped.h"

#include <stdexcept>
#include <zlib.h>

namespace fixture {

namespace {

constexpr int kGzipWindowBits = 15 + 16; // the largest window, with the gzip wrapper
constexpr int kMemoryLevel = 9;

} // namespace

Response gzipped(Response answer)
{
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, kGzipWindowBits, kMemoryLevel, Z_DEFAULT_STRATEGY) !=
        Z_OK) {
        throw std::runtime_error("gzip: cannot start");
    }
    // Sized by deflateBound, so a single Z_FINISH call has room for the whole stream and is
    // expected to end it.
    std::string packed(deflateBound(&stream, answer.body.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(answer.body.data());
    stream.avail_in = static_cast<uInt>(answer.body.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = static_cast<uInt>(packed.size());
    const int result = deflate(&stream, Z_FINISH);
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    if (result != Z_STREAM_END) {
        throw std::runtime_error("gzip: cannot pack");
    }
    answer.body = std::move(packed);
    answer.headers.emplace_back("Content-Encoding", "gzip");
    return answer;
}

} // namespace fixture
