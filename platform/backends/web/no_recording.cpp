// The page records no GIF: giflib is not built for the browser. --record is refused with
// the reason, before the program starts.
#include "platform/host/gif_recorder.h"
#include "platform/host/output_file.h"

namespace host {

std::unique_ptr<GifRecorder> GifRecorder::Open(const std::string& path, std::string& error) {
    error = "cannot record to " + path + ": the browser build records no GIF (record with the desktop build)";
    return nullptr;
}

GifRecorder::~GifRecorder() = default;
void GifRecorder::addFrame(const gdi::Surface&, int) {}
bool GifRecorder::finish(std::string&) { return true; }

}  // namespace host
