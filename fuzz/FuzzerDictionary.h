#pragma once

namespace fuzz {

// A fuzz target's dictionary: the words of its input (libFuzzer's -dict=
// file), which the build puts beside the program as <program>.dict. A
// target that has one calls useOwn() from LLVMFuzzerInitialize, so that
// every run reads it unless told another dictionary.
class FuzzerDictionary {
public:
    // Adds -dict=<program>.dict to the arguments when the file is there and
    // no -dict= is given. libFuzzer reads its flags after LLVMFuzzerInitialize.
    static void useOwn(int* argc, char*** argv);
};

} // namespace fuzz
