// The GIF recorder, read back with giflib's own decoder.
#include "platform/player/gif_recorder.h"
#include "tests/support/gif_frames.h"

#include <gif_lib.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

namespace {

using gdi::Rgb;

struct GifCloser {
    void operator()(GifFileType* gif) const {
        int error;
        DGifCloseFile(gif, &error);
    }
};
using GifReading = std::unique_ptr<GifFileType, GifCloser>;

class GifRecording : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/zelph-gif-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        path_ = dir_ / "run.gif";
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::unique_ptr<host::GifRecorder> open() {
        std::string error;
        auto recorder = host::GifRecorder::Open(path_, error);
        EXPECT_TRUE(recorder) << error;
        return recorder;
    }

    static void finish(host::GifRecorder& recorder) {
        std::string error;
        EXPECT_TRUE(recorder.finish(error)) << error;
    }

    GifReading readBack() {
        int error = 0;
        GifReading gif(DGifOpenFileName(path_.c_str(), &error));
        EXPECT_TRUE(gif) << GifErrorString(error);
        if (gif) {
            EXPECT_EQ(DGifSlurp(gif.get()), GIF_OK) << GifErrorString(gif->Error);
        }
        return gif;
    }

    static uint32_t PixelOf(const GifFileType* gif, int image, int x, int y) {
        const SavedImage& frame = gif->SavedImages[image];
        const ColorMapObject* map = frame.ImageDesc.ColorMap ? frame.ImageDesc.ColorMap : gif->SColorMap;
        GifColorType c = map->Colors[frame.RasterBits[y * frame.ImageDesc.Width + x]];
        return Rgb(c.Red, c.Green, c.Blue);
    }

    // Every frame as a viewer shows it, the whole logical screen.
    std::vector<std::vector<uint32_t>> composed() {
        std::string error;
        std::vector<std::vector<uint32_t>> pictures;
        for (giftest::Frame& frame : giftest::ReadFrames(path_.string(), error))
            pictures.push_back(std::move(frame.picture.pixels));
        EXPECT_EQ(error, "");
        return pictures;
    }

    static int DelayOf(const GifFileType* gif, int image) {
        GraphicsControlBlock control{};
        EXPECT_EQ(DGifSavedExtensionToGCB(const_cast<GifFileType*>(gif), image, &control), GIF_OK);
        return control.DelayTime;
    }

    std::filesystem::path dir_, path_;
};

// Frame 1: the main window's few colours; frame 2: exactly 256 colours; frame 3: more
// than 256, every blue among them, which fall back to the nearest colours of a fixed cube.
TEST_F(GifRecording, ThreeFramesReadBackWithTheirExactColoursAndDelays) {
    const int w = 32, h = 16;
    gdi::Surface few(w, h, Rgb(255, 255, 255));
    for (int x = 0; x < w; ++x) few.pixels[5 * w + x] = Rgb(0, 0, 128);
    few.pixels[10 * w + 3] = Rgb(200, 0, 0);
    gdi::Surface full(w, h), many(w, h);
    for (int i = 0; i < w * h; ++i) {
        full.pixels[i] = Rgb(i % 256, 255 - i % 256, (i * 7) % 256);
        many.pixels[i] = Rgb(i % 256, (i / 2) % 256, (i * 3) % 256);
    }
    {
        auto recorder = open();
        ASSERT_TRUE(recorder);
        recorder->addFrame(few, 2);
        recorder->addFrame(full, 3);
        recorder->addFrame(many, 4);
        finish(*recorder);
    }

    GifReading gif = readBack();
    ASSERT_TRUE(gif);
    ASSERT_EQ(gif->ImageCount, 3);
    EXPECT_EQ(gif->SWidth, w);
    EXPECT_EQ(gif->SHeight, h);
    const auto frames = composed();
    EXPECT_EQ(frames[0], few.pixels);
    EXPECT_EQ(frames[1], full.pixels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t got = frames[2][size_t(y) * w + x], want = many.at(x, y);
            // Each colour becomes the cube's level nearest to it: red and green have eight
            // levels, k * 255 / 7, blue four, k * 255 / 3, each shown rounded down.
            for (int shift : {16, 8, 0}) {
                int steps = shift == 0 ? 3 : 7, own = int((want >> shift) & 255);
                int k = int(std::lround(own * steps / 255.0));
                EXPECT_EQ(int((got >> shift) & 255), k * 255 / steps)
                    << "frame 3 at " << x << "," << y << ", shift " << shift << ", " << own;
            }
        }
    for (int image = 0; image < 3; ++image) EXPECT_EQ(DelayOf(gif.get(), image), image + 2);
}

TEST_F(GifRecording, IdenticalFramesMergeAndLaterSizesFitTheFirst) {
    gdi::Surface white(4, 3, Rgb(255, 255, 255)), wide(6, 2, Rgb(0, 255, 0));
    {
        auto recorder = open();
        ASSERT_TRUE(recorder);
        recorder->addFrame(white, 2);
        recorder->addFrame(white, 3);
        recorder->addFrame(wide, 4);
        finish(*recorder);
    }
    GifReading gif = readBack();
    ASSERT_TRUE(gif);
    ASSERT_EQ(gif->ImageCount, 2);
    EXPECT_EQ(DelayOf(gif.get(), 0), 5);
    EXPECT_EQ(DelayOf(gif.get(), 1), 4);
    const auto frames = composed();
    EXPECT_EQ(frames[1][1 * 4 + 3], Rgb(0, 255, 0)) << "the wider frame is cut at the first one's width";
    EXPECT_EQ(frames[1][2 * 4 + 0], 0u) << "the row the lower frame lacks is black";
}

// A frame's delay is 16 bits of hundredths: identical frames merge while their delays
// together fit in it, exactly 65535 included, and one hundredth more starts a new image;
// a single longer delay is held at the most. A different frame ends each case.
TEST_F(GifRecording, IdenticalFramesMergeUpToTheLongestDelayAFrameHolds) {
    struct Case {
        std::vector<int> delays;    // of identical frames
        std::vector<int> images;    // the delays of their images
    } cases[] = {
        {{65000, 535}, {65535}},
        {{65000, 536}, {65000, 536}},
        {{1, 65534}, {65535}},
        {{65535, 1}, {65535, 1}},
        {{30000, 30000, 5535, 1}, {65535, 1}},
        {{70000}, {65535}},
    };
    const gdi::Surface still(4, 3, Rgb(255, 255, 255)), other(4, 3, Rgb(0, 0, 255));
    for (const Case& c : cases) {
        {
            auto recorder = open();
            ASSERT_TRUE(recorder);
            for (int delay : c.delays) recorder->addFrame(still, delay);
            recorder->addFrame(other, 2);
            finish(*recorder);
        }
        GifReading gif = readBack();
        ASSERT_TRUE(gif);
        std::vector<int> images;
        for (int image = 0; image + 1 < gif->ImageCount; ++image) images.push_back(DelayOf(gif.get(), image));
        EXPECT_EQ(images, c.images) << c.delays.size() << " frames from " << c.delays[0];
    }
}

// The recording plays for ever: right after the logical screen comes the application
// extension NETSCAPE2.0 with its loop count 0 (a count of 1 or 2 would stop the viewer).
TEST_F(GifRecording, TheRecordingLoopsForEver) {
    {
        auto recorder = open();
        ASSERT_TRUE(recorder);
        recorder->addFrame(gdi::Surface(5, 4, Rgb(1, 2, 3)), 2);
        finish(*recorder);
    }
    std::ifstream in(path_, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::string screen("GIF89a\x05\x00\x04\x00\x77\x00\x00", 13);
    const std::string loop("\x21\xff\x0b" "NETSCAPE2.0" "\x03\x01\x00\x00\x00", 19);
    EXPECT_EQ(bytes.substr(0, screen.size()), screen);
    EXPECT_EQ(bytes.substr(screen.size(), loop.size()), loop) << "the loop extension with its count 0 (for ever)";
}

// A window animated in places: a square moving over a still picture, a frame of more
// colours than a GIF holds, and the first picture again. Each frame stores only what
// changed on the screen, yet every composed frame is the whole frame it was given.
TEST_F(GifRecording, FramesStoreOnlyTheirChangedRectangleAndComposeToTheWholeFrame) {
    const int w = 64, h = 48;
    auto still = [&] {
        gdi::Surface s(w, h, Rgb(0, 0, 0));
        for (int x = 0; x < w; ++x) s.pixels[20 * w + x] = Rgb(255, 255, 255);
        for (int y = 0; y < h; ++y) s.pixels[size_t(y) * w + 7] = Rgb(0, 255, 255);
        return s;
    };
    std::vector<gdi::Surface> given;
    for (int step = 0; step < 6; ++step) {
        gdi::Surface s = still();
        for (int y = 10; y < 16; ++y)
            for (int x = 10 + 3 * step; x < 16 + 3 * step; ++x) s.pixels[size_t(y) * w + x] = Rgb(255, 0, step * 40);
        given.push_back(s);
    }
    gdi::Surface many(w, h);
    for (int i = 0; i < w * h; ++i) many.pixels[i] = Rgb(i % 256, (i / 7) % 256, 40);
    given.push_back(many);
    given.push_back(given.front());
    {
        auto recorder = open();
        ASSERT_TRUE(recorder);
        for (const gdi::Surface& s : given) recorder->addFrame(s, 2);
        finish(*recorder);
    }
    GifReading gif = readBack();
    ASSERT_TRUE(gif);
    ASSERT_EQ(gif->ImageCount, int(given.size()));
    const auto frames = composed();
    for (size_t i = 0; i < given.size(); ++i) {
        if (&given[i] == &given[6]) continue;  // the cube's colours, checked in the test above
        EXPECT_EQ(frames[i], given[i].pixels) << "frame " << i;
    }
    // The moving square's frames hold its old and new place only, each image within the
    // logical screen and shown over what the one before left.
    for (int i = 0; i < gif->ImageCount; ++i) {
        const GifImageDesc& d = gif->SavedImages[i].ImageDesc;
        EXPECT_TRUE(d.Left >= 0 && d.Top >= 0 && d.Left + d.Width <= w && d.Top + d.Height <= h) << i;
        GraphicsControlBlock control{};
        DGifSavedExtensionToGCB(gif.get(), i, &control);
        EXPECT_EQ(control.DisposalMode, DISPOSE_DO_NOT) << i;
    }
    for (int i = 1; i < 6; ++i) {
        const GifImageDesc& d = gif->SavedImages[i].ImageDesc;
        EXPECT_EQ(d.Top, 10) << i;
        EXPECT_EQ(d.Height, 6) << i;
        EXPECT_EQ(d.Left, 10 + 3 * (i - 1)) << i;
        EXPECT_EQ(d.Width, 9) << i;
    }
}

TEST_F(GifRecording, AnUnwritablePathIsRefusedWithThePathAndTheReason) {
    struct Case {
        std::filesystem::path path;
        const char* reason;
    } cases[] = {
        {dir_ / "missing" / "run.gif", "No such file or directory"},
        {dir_, "it is a directory"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(host::GifRecorder::Open(c.path, error), nullptr);
        EXPECT_EQ(error, "cannot record to " + c.path.string() + ": " + c.reason);
    }
}

TEST_F(GifRecording, AFailedWriteIsReportedAtTheFrameThatCannotBeWritten) {
    std::string error;
    auto recorder = host::GifRecorder::Open("/dev/full", error);
    ASSERT_TRUE(recorder) << error;
    EXPECT_EQ(recorder->error(), "");
    recorder->addFrame(gdi::Surface(64, 64, Rgb(1, 2, 3)), 2);
    recorder->addFrame(gdi::Surface(64, 64, Rgb(4, 5, 6)), 2);
    EXPECT_EQ(recorder->error(), "cannot record to /dev/full: no space left on the device");
    EXPECT_FALSE(recorder->finish(error));
    EXPECT_EQ(error, recorder->error());
}

// Until the recording is finished the frames go to a temporary file beside the target:
// an existing file keeps its bytes when the run never finishes it, and nothing else is left.
TEST_F(GifRecording, AnExistingFileIsReplacedOnlyByAFinishedRecording) {
    const std::string before = "the user's own picture";
    auto writeExisting = [&] { std::ofstream(path_) << before; };
    auto contents = [&] {
        std::ifstream in(path_);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    auto entries = [&] {
        return std::distance(std::filesystem::directory_iterator(dir_), std::filesystem::directory_iterator());
    };
    writeExisting();
    {
        auto recorder = open();
        recorder->addFrame(gdi::Surface(8, 8, Rgb(9, 9, 9)), 2);
        EXPECT_EQ(contents(), before) << "a recording in progress touched the file";
    }
    EXPECT_EQ(contents(), before) << "an unfinished recording replaced the file";
    EXPECT_EQ(entries(), 1) << "the temporary file was left behind";

    auto recorder = open();
    recorder->addFrame(gdi::Surface(8, 8, Rgb(9, 9, 9)), 2);
    std::string error;
    ASSERT_TRUE(recorder->finish(error)) << error;
    EXPECT_EQ(readBack()->ImageCount, 1);
    EXPECT_EQ(entries(), 1);
}

// Large frames of noise fill the compressor's table many times over, and half of the
// pixels of the second frame may be written either see-through or in their own colour.
TEST_F(GifRecording, NoisyFramesThatFillTheCodeTableStillComposeExactly) {
    const int w = 300, h = 200;
    uint32_t seed = 12345;
    auto random = [&] { return (seed = seed * 1664525u + 1013904223u) >> 24; };
    const uint32_t colours[] = {Rgb(0, 0, 0), Rgb(255, 0, 0), Rgb(0, 0, 255), Rgb(255, 0, 255), Rgb(255, 255, 255)};
    std::vector<gdi::Surface> given(3, gdi::Surface(w, h));
    for (uint32_t& p : given[0].pixels) p = colours[random() % 5];
    given[1] = given[0];
    for (uint32_t& p : given[1].pixels)
        if (random() % 2) p = colours[random() % 5];
    for (uint32_t& p : given[2].pixels) p = colours[random() % 3];
    {
        auto recorder = open();
        ASSERT_TRUE(recorder);
        for (const gdi::Surface& s : given) recorder->addFrame(s, 2);
        finish(*recorder);
    }
    const auto frames = composed();
    ASSERT_EQ(frames.size(), given.size());
    for (size_t i = 0; i < given.size(); ++i) EXPECT_EQ(frames[i], given[i].pixels) << "frame " << i;
}

// A later frame is written in whichever form is smaller: its unchanged pixels see-through,
// or every pixel in its own colour. Each case has a clear winner, seen in the file: the
// second image's see-through colour, its colour map, and what it adds to the file.
TEST_F(GifRecording, TheSmallerOfSeeThroughAndOwnColoursIsWritten) {
    const int w = 64, h = 64;
    const uint32_t four[] = {Rgb(0, 0, 0), Rgb(255, 0, 0), Rgb(0, 0, 255), Rgb(255, 255, 255)};
    uint32_t seed = 2112;
    auto random = [&] { return (seed = seed * 1664525u + 1013904223u) >> 24; };
    // Noise of 16 colours, then two corner pixels in a new colour: as its own colours the
    // frame is all that noise again; see-through it is two pixels and a see-through run.
    gdi::Surface noise(w, h);
    for (uint32_t& p : noise.pixels) p = Rgb(16 * (random() % 16), 0, 128);
    gdi::Surface corners = noise;
    corners.pixels.front() = corners.pixels.back() = Rgb(0, 255, 0);
    // Diagonal stripes of four colours, first with a scattering of pixels one stripe off:
    // the changed pixels hold all four colours, so see-through needs a fifth index and
    // codes a bit wider for the same strings.
    gdi::Surface stripes(w, h), offStripes(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            stripes.pixels[size_t(y) * w + x] = four[(x + y) % 4];
            offStripes.pixels[size_t(y) * w + x] = four[(x + y + ((x * 7 + y * 3) % 5 == 0)) % 4];
        }
    struct Case {
        const char* frames;
        const gdi::Surface &first, &second;
        bool seeThrough;
        int colourMap;       // entries of the second image's colour map
        size_t mostBytes;    // the second image's share of the file at most
    } cases[] = {
        {"two pixels changed in noise", noise, corners, true, 2, 200},
        {"four colours, all of them among the changed pixels", offStripes, stripes, false, 4, 300},
    };
    for (const Case& c : cases) {
        auto bytesOf = [&](std::vector<const gdi::Surface*> frames) {
            auto recorder = open();
            for (const gdi::Surface* f : frames) recorder->addFrame(*f, 2);
            finish(*recorder);
            return size_t(std::filesystem::file_size(path_));
        };
        const size_t firstOnly = bytesOf({&c.first});
        const size_t both = bytesOf({&c.first, &c.second});
        GifReading gif = readBack();
        ASSERT_TRUE(gif);
        ASSERT_EQ(gif->ImageCount, 2) << c.frames;
        GraphicsControlBlock control{};
        ASSERT_EQ(DGifSavedExtensionToGCB(gif.get(), 1, &control), GIF_OK);
        EXPECT_EQ(control.TransparentColor != NO_TRANSPARENT_COLOR, c.seeThrough) << c.frames;
        const SavedImage& second = gif->SavedImages[1];
        ASSERT_TRUE(second.ImageDesc.ColorMap) << c.frames;
        EXPECT_EQ(second.ImageDesc.ColorMap->ColorCount, c.colourMap) << c.frames;
        EXPECT_EQ(second.ImageDesc.Width * second.ImageDesc.Height, w * h) << c.frames << ": the whole frame changed";
        EXPECT_LE(both - firstOnly, c.mostBytes) << c.frames;
        const auto frames = composed();
        ASSERT_EQ(frames.size(), 2u);
        EXPECT_EQ(frames[1], c.second.pixels) << c.frames;
    }
}

}  // namespace
