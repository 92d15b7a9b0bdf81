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

// True once a run recording to `path` has written a frame or more: its temporary file
// beside the path (".NAME.XXXXXX", renamed when the run ends) has grown past the header.
// A test that ends a run waits for this, so that the recording holds frames of the run.
bool RecordingHasFrames(const std::string& path);

}  // namespace giftest
