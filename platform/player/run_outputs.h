// The files a run writes: those its options name and its script's screenshots. Two of
// them naming the same file would write over each other, so such a run is refused when
// its script is read, before anything is written.
#pragma once

#include "platform/player/options.h"
#include "platform/player/script.h"

#include <string>

namespace host {

// False with error naming the line or the options that write the same file twice.
bool CheckRunOutputs(const Options& options, const Script* script, std::string& error);

}  // namespace host
