// The entry functions of the fuzz targets. The fuzzers (fuzz/targets) and the replay of
// every input that once failed (tests/fuzz_regressions) call the same functions, so a
// failure found by libFuzzer stays a failing test with any compiler.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// Each returns "" when the input was handled soundly, otherwise what went wrong.

// The headless program, started afresh, driven by the user actions the bytes decode to
// (fuzz/user_actions.h); the invariants of its state are checked after every action.
std::string RunUserActions(const uint8_t* data, size_t size);
// The script parser: any bytes give a script or an error naming the line.
std::string ParseScriptBytes(const uint8_t* data, size_t size);
// The help file parser: any bytes give a well-formed help file or an error.
std::string ParseHelpBytes(const uint8_t* data, size_t size);

}  // namespace fuzz
