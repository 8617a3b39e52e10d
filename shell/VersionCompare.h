#pragma once

#include <string_view>

// Compares two version texts as the platform's numeric text comparison
// does: runs of digits by their numeric value, everything else character
// by character ("1.10" is newer than "1.9"). Negative, zero or positive.
[[nodiscard]] int compareVersions(std::string_view a, std::string_view b);

// Whether the phone's system version is `version` or later, compared as above.
[[nodiscard]] bool systemIsAtLeast(std::string_view version);
