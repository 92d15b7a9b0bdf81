// Records the main window as an animated GIF (--record FILE.gif), written by our own
// encoder (the file format here, the compression in gif_lzw), natively and in the page
// alike. Frames keep their
// exact colours; a frame of more than 256 colours falls back to a fixed 256-colour
// cube. Identical frames in a row become one longer frame, and a frame stores only the
// rectangle that changed. Every frame is fitted to the size of the first one (cut off,
// or filled with black): a recording keeps the size the window had when it started.
#pragma once

#include "platform/observe.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace host {

class OutputFile;

class GifRecorder {
public:
    // Starts the recording in a temporary file beside `path`; null with `error` naming the
    // path and the reason when it cannot.
    static std::unique_ptr<GifRecorder> Open(const std::string& path, std::string& error);
    ~GifRecorder();  // a recording that was not finished is removed

    GifRecorder(const GifRecorder&) = delete;
    GifRecorder& operator=(const GifRecorder&) = delete;

    // Adds a frame shown for the given time (hundredths of a second): the whole surface,
    // or the part of it given (a window's client area).
    void addFrame(const gdi::Surface& frame, int delayCentiseconds) { addFrame(frame, frame.bounds(), delayCentiseconds); }
    void addFrame(const gdi::Surface& shown, const gdi::Rect& part, int delayCentiseconds);

    // Writes the last frame and puts the file in place; false with `error` when writing
    // failed or no frame came, and then nothing of the recording is left.
    bool finish(std::string& error);

    // The first failed write so far ("" while all went well): a frame that cannot be
    // written, or that finds no memory left, shows here when it is added.
    const std::string& error() const { return error_; }

private:
    GifRecorder(std::string path, std::unique_ptr<OutputFile> out);
    void writeHeader(int width, int height);
    void takeFrame(const gdi::Surface& shown, const gdi::Rect& part, int delayCentiseconds);
    void writePending();
    void put(const std::vector<uint8_t>& bytes);
    void fail();
    void outOfMemory();

    std::string path_;
    std::unique_ptr<OutputFile> out_;
    int width_ = 0, height_ = 0;
    bool started_ = false;
    std::vector<uint32_t> pending_;  // the frame waiting for its successor, at width_ x height_
    std::vector<uint32_t> shown_;    // what a viewer shows after the frames written so far
    int pendingDelay_ = 0;
    std::string error_;
};

}  // namespace host
