// Draws the program's pictures into resources/: the Display dialog's mesh picture
// (bitmap1105.bmp), the About dialog's title picture (bitmap1101.bmp) and the icon
// (zelph.ico, zelph.png), and the desktop's icons in the hicolor sizes
// (desktop/icons/SIZExSIZE/quorvex.png). Run by hand; its output is committed.
//
//   draw_images RESOURCE_DIR [--preview DIR] [--font FILE]
//
// --preview also writes enlarged PNG copies into DIR for looking at.
#include "canvas.h"
#include "image_writers.h"
#include "perspective_grid.h"
#include "text.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

namespace {

constexpr uint8_t kTransparent = 16;  // outside the 16 colours: the icon's see-through ground

// 64 x 64, two colours: a white plane of 4 x 5 tiles with black joints on black. The far
// width is chosen so that, once the joints are rounded to whole pixels, every row of tiles
// is taller than the one behind it.
Canvas DrawMeshPicture() {
    Canvas canvas(64, 64, kMonoBlack);
    const auto points = GridPoints({4, 5, 2, 61, 58, 6, 27});
    DrawGridLines(canvas, points, kMonoWhite, false);
    canvas.fillInside(kMonoWhite, kMonoWhite);
    DrawGridLines(canvas, points, kMonoBlack, true);
    return canvas;
}

// 200 x 200, 16 colours: title, a black grid outlined in cyan, and three credit lines. The
// top right corner stays empty for the dialog's "ok" button, and the credits end above the
// last two rows, which the 198-pixel-high dialog does not show.
Canvas DrawTitlePicture(const std::string& fontPath) {
    Canvas canvas(200, 200, kLightGrey);
    const Font title(fontPath, 34), subtitle(fontPath, 15), small(fontPath, 11);
    title.drawCentred(canvas, 96, 40, "Zelph", kBlack);
    subtitle.drawCentred(canvas, 96, 58, "for", kBlack);
    subtitle.drawCentred(canvas, 96, 75, "Windows", kBlack);

    const auto points = GridPoints({4, 5, 0, 199, 158, 84, 84});
    DrawGridLines(canvas, points, kCyan, false);
    canvas.fillInside(kCyan, kBlack);

    small.drawCentred(canvas, 100, 170, "Version 1.0", kBlack);
    small.drawCentred(canvas, 100, 181, "A wave simulation toy", kBlack);
    small.drawCentred(canvas, 100, 192, "by the Zelph team", kBlack);
    return canvas;
}

// 32 x 32: a cyan plane of cells with black lines on a see-through ground.
Canvas DrawIcon() {
    Canvas canvas(32, 32, kTransparent);
    const auto points = GridPoints({4, 4, 1, 30, 30, 2, 14});
    DrawGridLines(canvas, points, kBlack, false);
    canvas.fillInside(kBlack, kCyan);
    return canvas;
}

// The same plane drawn for 16 x 16, where halving the 32-pixel icon would lose its lines.
Canvas DrawSmallIcon() {
    Canvas canvas(16, 16, kTransparent);
    const auto points = GridPoints({3, 3, 0, 15, 15, 1, 7});
    DrawGridLines(canvas, points, kBlack, false);
    canvas.fillInside(kBlack, kCyan);
    return canvas;
}

// The same plane drawn for a larger icon: the 32-pixel icon's proportions, with more and
// finer cells the larger it is, and lines as thick as the 32-pixel icon's look at that size.
Canvas DrawLargeIcon(int size) {
    const double k = size / 32.0;
    const int cells = size < 64 ? 5 : size < 128 ? 6 : size < 256 ? 8 : 10;
    const int thickness = std::max(1, size / 64);
    Canvas canvas(size, size, kTransparent);
    const auto points = GridPoints({cells, cells, k, size - 2 * k, size - 2 * k, 2 * k, 14 * k});
    for (int dy = 0; dy < thickness; ++dy)
        for (int dx = 0; dx < thickness; ++dx) {
            auto shifted = points;
            for (auto& row : shifted)
                for (Point& p : row) p = {p.x + dx - (thickness - 1) / 2.0, p.y + dy - (thickness - 1) / 2.0};
            DrawGridLines(canvas, shifted, kBlack, false);
        }
    canvas.fillInside(kBlack, kCyan);
    return canvas;
}

// The desktop's icons: hicolor/SIZExSIZE/apps/quorvex.png once installed, each drawn for
// its size.
void WriteDesktopIcons(const std::string& out, const Canvas& icon) {
    for (int size : {16, 32, 48, 64, 128, 256}) {
        const Canvas picture = size == 16 ? DrawSmallIcon() : size == 32 ? icon : DrawLargeIcon(size);
        const std::string dir = out + "/desktop/icons/" + std::to_string(size) + "x" + std::to_string(size);
        std::filesystem::create_directories(dir);
        WritePng(dir + "/quorvex.png", picture, kVgaPalette, kTransparent, 1);
    }
}

int Usage() {
    std::fprintf(stderr, "usage: draw_images RESOURCE_DIR [--preview DIR] [--font FILE]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string out = argv[1];
    std::string preview;
    std::string font = "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf";
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--preview" && i + 1 < argc) preview = argv[++i];
        else if (arg == "--font" && i + 1 < argc) font = argv[++i];
        else return Usage();
    }
    try {
        const Canvas mesh = DrawMeshPicture();
        const Canvas title = DrawTitlePicture(font);
        const Canvas icon = DrawIcon();
        WriteBmp(out + "/bitmap1105.bmp", mesh, 1, kMonoPalette);
        WriteBmp(out + "/bitmap1101.bmp", title, 4, kVgaPalette);
        WriteIco(out + "/zelph.ico", icon, kVgaPalette, kTransparent);
        WritePng(out + "/zelph.png", icon, kVgaPalette, kTransparent, 1);
        WriteDesktopIcons(out, icon);
        if (!preview.empty()) {
            WritePng(preview + "/bitmap1105-x8.png", mesh, kMonoPalette, -1, 8);
            WritePng(preview + "/bitmap1101-x4.png", title, kVgaPalette, -1, 4);
            WritePng(preview + "/zelph-x12.png", icon, kVgaPalette, kTransparent, 12);
            WritePng(preview + "/quorvex-16-x16.png", DrawSmallIcon(), kVgaPalette, kTransparent, 16);
            for (int size : {48, 64, 128, 256})
                WritePng(preview + "/quorvex-" + std::to_string(size) + "-x" + std::to_string(512 / size) + ".png",
                         DrawLargeIcon(size), kVgaPalette, kTransparent, 512 / size);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "draw_images: %s\n", e.what());
        return 1;
    }
    return 0;
}
