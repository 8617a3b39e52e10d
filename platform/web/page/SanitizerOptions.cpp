// The sanitizers' defaults in the sanitizer build's page program: a report
// ends the process with a status of its own (page_exit::kSanitizerReport),
// which the app tells apart from a crash. A deadly signal is left to end
// the process as it does in any build (a crash), whoever sent it. The
// sealed process cannot start a symbolizer: its frames are printed as
// module and offset, which the app names (ReportFrames). The environment's
// ASAN_OPTIONS and UBSAN_OPTIONS are read after these.
#include "platform/web/shared/PageExit.h"

static_assert(web::page_exit::kSanitizerReport == 88, "the options below name the status");

extern "C" const char* __asan_default_options()
{
    return "exitcode=88:symbolize=0:handle_segv=0:handle_sigbus=0:handle_sigfpe=0";
}

extern "C" const char* __ubsan_default_options()
{
    return "exitcode=88:symbolize=0:handle_segv=0:handle_sigbus=0:handle_sigfpe=0";
}
