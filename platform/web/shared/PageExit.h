#pragma once

namespace web {

// How a page process ends by itself, as its exit status tells the app.
namespace page_exit {
// Its memory went past the page's bound (or the engine could not get more):
// the app reports the page as having run out of memory.
constexpr int kOutOfMemory = 86;
// It could not seal itself, so it never served a page.
constexpr int kNotSealed = 87;
// A sanitizer found a fault in it and said so on its standard error (the
// sanitizer build's page program alone ends so): the app reports the page
// as stopped on a sanitizer report.
constexpr int kSanitizerReport = 88;
} // namespace page_exit

} // namespace web
