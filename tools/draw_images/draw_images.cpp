// Draws the program's pictures into resources/: the Display dialog's mesh picture
// (bitmap1105.bmp), the About dialog's title picture (bitmap1101.bmp) and the icon
// (zelph.ico, zelph.png). Run by hand; its output is committed.
//
//   draw_images RESOURCE_DIR [--preview DIR] [--font FILE]
//
// --preview also writes enlarged PNG copies into DIR for looking at.
#include "canvas.h"
#include "image_writers.h"
#include "perspective_grid.h"
#include "text.h"

#include <cstdio>
#include <exception>
#include <string>

namespace {

constexpr uint8_t kTransparent = 16;  // outside the 16 colours: the icon's see-through ground

// 64 x 64, two colours: a white plane of 4 x 5 tiles with black joints on black.
Canvas DrawMeshPicture() {
    Canvas canvas(64, 64, kMonoBlack);
    const auto points = GridPoints({4, 5, 2, 61, 58, 6, 28});
    DrawGridLines(canvas, points, kMonoWhite, false);
    canvas.fillInside(kMonoWhite, kMonoWhite);
    DrawGridLines(canvas, points, kMonoBlack, true);
    return canvas;
}

// 200 x 200, 16 colours: title, a black grid outlined in cyan, and three credit lines. The
// top right corner stays empty for the dialog's "ok" button.
Canvas DrawTitlePicture(const std::string& fontPath) {
    Canvas canvas(200, 200, kLightGrey);
    const Font title(fontPath, 34), subtitle(fontPath, 15), small(fontPath, 11);
    title.drawCentred(canvas, 96, 40, "Zelph", kBlack);
    subtitle.drawCentred(canvas, 96, 58, "for", kBlack);
    subtitle.drawCentred(canvas, 96, 75, "Windows", kBlack);

    const auto points = GridPoints({4, 5, 0, 199, 158, 84, 84});
    DrawGridLines(canvas, points, kCyan, false);
    canvas.fillInside(kCyan, kBlack);

    small.drawCentred(canvas, 100, 174, "Version 1.0", kBlack);
    small.drawCentred(canvas, 100, 186, "A wave simulation toy", kBlack);
    small.drawCentred(canvas, 100, 198, "by the Zelph team", kBlack);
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
        if (!preview.empty()) {
            WritePng(preview + "/bitmap1105-x8.png", mesh, kMonoPalette, -1, 8);
            WritePng(preview + "/bitmap1101-x4.png", title, kVgaPalette, -1, 4);
            WritePng(preview + "/zelph-x12.png", icon, kVgaPalette, kTransparent, 12);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "draw_images: %s\n", e.what());
        return 1;
    }
    return 0;
}
