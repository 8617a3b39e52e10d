#pragma once

#include <string>
#include <vector>

namespace web {

// The frames of a sanitizer's report from a page process, named by the
// app. The sealed page cannot start a symbolizer, so its sanitizers print
// each frame as its module and offset ("#3 0x7f0c2a1b  (/path/zentivo-page+0x1b2c)");
// the app can, and names each such frame with what llvm-symbolizer says
// of it, as the sanitizers would: "#3 0x7f0c2a1b in web::PageServer::run()
// PageServer.cpp:40:5 (/path/zentivo-page+0x1b2c)",
// the functions inlined there after it. The symbolizer is ASAN_SYMBOLIZER_PATH
// when it is set, else llvm-symbolizer or llvm-symbolizer-14 as the PATH
// finds it; without one, or for a frame it cannot name, the line stays as it came.
class ReportFrames {
public:
    [[nodiscard]] static std::vector<std::string> named(std::vector<std::string> lines);
    // The symbolizer's path; empty when there is none.
    [[nodiscard]] static std::string symbolizer();
};

} // namespace web
