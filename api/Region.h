#pragma once

#include "platform/core/Value.h"

// One row of the region database; every field is text, and a column that
// holds no value reads as unset.
struct Region {
    core::Value autoID;
    core::Value name;
    core::Value pid;
    core::Value level;
    core::Value first_word;
    core::Value pinyin;
};
