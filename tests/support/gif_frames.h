// The frames of a recorded GIF as a viewer shows them: each image drawn over what the
// ones before it left (by its place, transparency and disposal), with its delay.
#pragma once

#include "platform/observe.h"

#include <string>
#include <vector>

namespace giftest {

struct Frame {
    gdi::Surface picture;  // the whole logical screen after this image
    int delay = 0;         // hundredths of a second
};

// The frames in order; empty with `error` set when the file cannot be read.
std::vector<Frame> ReadFrames(const std::string& path, std::string& error);

}  // namespace giftest
