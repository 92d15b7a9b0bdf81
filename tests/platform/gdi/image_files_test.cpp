// The .bmp and .ico decoders on small hand-made files and on broken ones.
#include "platform/gdi/image_files.h"
#include "resources/embedded.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Bytes = std::vector<unsigned char>;

// The low byte goes first, as both file formats store numbers: 0x1234 becomes 34 12. Bits above
// the sixteenth are dropped.
void Put16(Bytes& b, unsigned v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
// Low half first, so a colour 0x00RRGGBB comes out as blue, green, red, zero, which is the byte
// order of a colour table entry.
void Put32(Bytes& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

// The tests fill this by position, as in {2, 2, 8, palette, 40, 1, 1}, so reordering or inserting
// members silently changes what those files contain. A negative height marks rows stored from the
// top down.
struct DibFields {
    int32_t width = 2, height = 2;
    int bitsPerPixel = 24;
    std::vector<uint32_t> palette;  // 0x00RRGGBB
    // A coloursUsed of 0 makes Dib write the real palette size; another value lets the header
    // claim a table that isn't there.
    uint32_t headerSize = 40, planes = 1, compression = 0, coloursUsed = 0;
};

// BITMAPINFOHEADER and colour table.
Bytes Dib(const DibFields& d) {
    Bytes b;
    Put32(b, d.headerSize);
    Put32(b, uint32_t(d.width));
    Put32(b, uint32_t(d.height));
    Put16(b, d.planes);
    Put16(b, unsigned(d.bitsPerPixel));
    Put32(b, d.compression);
    // These zeros fill the image size and the two resolution fields, which keeps the colour count
    // at its proper offset of 32.
    for (int i = 0; i < 3; ++i) Put32(b, 0);
    Put32(b, d.coloursUsed ? d.coloursUsed : uint32_t(d.palette.size()));
    Put32(b, 0);
    // This works both ways: a header size of 124 adds 84 zero bytes to the 40 written, and 12 cuts
    // them back to 12. It must come before the palette, which starts right after the header.
    b.resize(d.headerSize, 0);
    for (uint32_t c : d.palette) Put32(b, c);
    return b;
}

// A .bmp file: header, DIB header, colour table and the given rows as stored.
Bytes Bmp(const DibFields& d, const Bytes& rows) {
    const Bytes dib = Dib(d);
    Bytes b = {'B', 'M'};
    Put32(b, uint32_t(14 + dib.size() + rows.size()));
    Put32(b, 0);
    // The offset of the pixel rows, stored at byte 10. Without a palette and with a 40-byte header
    // it is 54.
    Put32(b, uint32_t(14 + dib.size()));
    b.insert(b.end(), dib.begin(), dib.end());
    b.insert(b.end(), rows.begin(), rows.end());
    return b;
}

// An .ico file with one image: directory, DIB header (height doubled), rows and mask.
Bytes Ico(DibFields d, const Bytes& rowsAndMask) {
    // The parameter is a copy, so doubling the height doesn't reach the caller. The DIB header
    // counts the picture and its mask together, while the directory entry below halves it back.
    d.height *= 2;
    Bytes image = Dib(d);
    image.insert(image.end(), rowsAndMask.begin(), rowsAndMask.end());
    Bytes b;
    Put16(b, 0);
    Put16(b, 1);
    Put16(b, 1);
    b.push_back(uint8_t(d.width));
    b.push_back(uint8_t(d.height / 2));
    b.push_back(0);
    b.push_back(0);
    Put16(b, 1);
    Put16(b, unsigned(d.bitsPerPixel));
    Put32(b, uint32_t(image.size()));
    // The image starts after the 6-byte file header and one 16-byte directory entry.
    Put32(b, 22);
    b.insert(b.end(), image.begin(), image.end());
    return b;
}

// The size should not exceed that of b, since resize would then append zeros instead of cutting.
Bytes Prefix(Bytes b, size_t size) {
    b.resize(size);
    return b;
}

// Written as 0x00RRGGBB, the form in which decoded pixels are compared.
constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF;

}  // namespace

// Each picture is 2 x 2 with red, green on top and blue, white below (1 bpp: red and blue).
TEST(DecodeBmp, ReadsEveryDepthBottomUpAndTopDown) {
    struct Case {
        const char* name;
        Bytes file;
        uint32_t topLeft, topRight, bottomLeft, bottomRight;
    };
    // Index 0 is black and unused by the pictures, so a decoder that is off by one in its lookup
    // gives a wrong colour.
    const std::vector<uint32_t> palette = {0, kRed, kGreen, kBlue, kWhite};
    // Rows are padded to 4 bytes and the bottom row comes first unless the height is negative. In
    // the 1 bpp file 0x80 gives indices 1, 0, so blue and red below, and 0x40 gives 0, 1, so red
    // and blue on top. The fourth byte of each 32 bpp pixel is 9 to show that it doesn't reach the
    // surface.
    const Case cases[] = {
        {"1 bpp", Bmp({2, 2, 1, {kRed, kBlue}}, {0x80, 0, 0, 0, 0x40, 0, 0, 0}), kRed, kBlue, kBlue, kRed},
        {"4 bpp", Bmp({2, 2, 4, palette}, {0x34, 0, 0, 0, 0x12, 0, 0, 0}), kRed, kGreen, kBlue, kWhite},
        {"8 bpp", Bmp({2, 2, 8, palette}, {3, 4, 0, 0, 1, 2, 0, 0}), kRed, kGreen, kBlue, kWhite},
        {"8 bpp top-down", Bmp({2, -2, 8, palette}, {1, 2, 0, 0, 3, 4, 0, 0}), kRed, kGreen, kBlue, kWhite},
        {"24 bpp", Bmp({2, 2, 24, {}}, {0xFF, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0xFF, 0, 0xFF, 0, 0, 0}),
         kRed, kGreen, kBlue, kWhite},
        {"32 bpp top-down",
         Bmp({2, -2, 32, {}}, {0, 0, 0xFF, 9, 0, 0xFF, 0, 9, 0xFF, 0, 0, 9, 0xFF, 0xFF, 0xFF, 9}),
         kRed, kGreen, kBlue, kWhite},
        {"V5 header", Bmp({2, 2, 8, palette, 124}, {3, 4, 0, 0, 1, 2, 0, 0}), kRed, kGreen, kBlue, kWhite},
    };
    for (const Case& c : cases) {
        gdi::Surface s;
        std::string error;
        // A failed decode or a wrong size ends the test here, because the pixel reads below need a
        // 2 x 2 surface.
        ASSERT_TRUE(gdi::DecodeBmp(c.file.data(), c.file.size(), s, error)) << c.name << ": " << error;
        ASSERT_EQ(s.width, 2) << c.name;
        ASSERT_EQ(s.height, 2) << c.name;
        EXPECT_EQ(s.at(0, 0), c.topLeft) << c.name;
        EXPECT_EQ(s.at(1, 0), c.topRight) << c.name;
        EXPECT_EQ(s.at(0, 1), c.bottomLeft) << c.name;
        EXPECT_EQ(s.at(1, 1), c.bottomRight) << c.name;
    }
}

TEST(DecodeBmp, RejectsBrokenFilesWithAMessageThatSaysWhy) {
    const Bytes rows8 = {1, 2, 0, 0, 3, 4, 0, 0};
    const std::vector<uint32_t> palette = {0, kRed, kGreen, kBlue, kWhite};
    Bytes offsetInHeader = Bmp({2, 2, 24, {}}, Bytes(16, 0));
    // This replaces the low byte of the pixel offset, turning 54 into 20, a place inside the
    // 40-byte header that starts at 14.
    offsetInHeader[10] = 20;
    struct Case {
        const char* name;
        Bytes file;
        const char* message;
    };
    // Each file breaks one rule so that the expected message is the one reached. The text is 15
    // bytes, enough for a file header, so it fails on its signature. 5000 x 5000 keeps both sides
    // under 8192 but has 25 million pixels. A 4-bit index can name 16 colours, hence the table of
    // 17. The cut rows need 6 bytes, not 8: a padded row of 4 and the 2 used bytes of the last
    // one.
    const Case cases[] = {
        {"empty", {}, "not a bitmap file"},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!', '!', '!'}, "not a bitmap file"},
        {"signature only", {'B', 'M'}, "file header needs 14 bytes"},
        {"no info header", Prefix(Bmp({}, Bytes(16, 0)), 30), "header needs 40 bytes"},
        {"old header", Bmp({2, 2, 24, {}, 12}, Bytes(16, 0)), "header of 12 bytes"},
        {"no width", Bmp({0, 2, 24, {}}, {}), "each side must be 1 to 8192"},
        {"far too tall", Bmp({2, 100000, 24, {}}, {}), "2 x 100000 pixels"},
        {"too many pixels", Bmp({5000, 5000, 1, {0, kWhite}}, {}), "too large"},
        {"16 bpp", Bmp({2, 2, 16, {}}, Bytes(8, 0)), "16 bits per pixel"},
        {"run-length", Bmp({2, 2, 8, palette, 40, 1, 1}, rows8), "compressed (method 1)"},
        {"two planes", Bmp({2, 2, 8, palette, 40, 2}, rows8), "2 colour planes"},
        {"oversized table", Bmp({2, 2, 4, palette, 40, 1, 0, 17}, rows8), "colour table of 17 colours"},
        {"table cut off", Bmp({2, 2, 8, palette, 40, 1, 0, 200}, {}), "colour table of 200 colours is cut off"},
        {"rows cut off", Bmp({2, 2, 8, palette}, {1, 2, 0, 0}), "pixels need 6 bytes"},
        {"colour past the table", Bmp({2, 2, 8, palette}, {1, 2, 0, 0, 3, 7, 0, 0}), "uses colour 7"},
        {"pixels inside header", offsetInHeader, "lies inside its header"},
    };
    for (const Case& c : cases) {
        gdi::Surface s;
        // A marker value: a refused file must leave the caller's surface as it was.
        s.width = 1;
        std::string error;
        EXPECT_FALSE(gdi::DecodeBmp(c.file.data(), c.file.size(), s, error)) << c.name;
        // Matching a fragment leaves the rest of the wording free to change.
        EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
        EXPECT_EQ(s.width, 1) << c.name << " changed the surface";
    }
}

// Every cut of a real file is refused without reading past its end.
TEST(DecodeImages, RealFilesCutAtAnyLengthAreRefused) {
    for (const char* name : {"bitmap1105.bmp", "bitmap1101.bmp", "zelph.ico"}) {
        size_t size = 0;
        const unsigned char* data = FindEmbeddedFile(name, &size);
        ASSERT_NE(data, nullptr) << name;
        const bool icon = std::string(name).ends_with(".ico");
        // The full length is left out because it should decode. This relies on the last byte of
        // each file being needed: one ending in row padding could still decode when cut by a byte.
        for (size_t cut = 0; cut < size; ++cut) {
            const Bytes prefix(data, data + cut);  // its own allocation, so a sanitizer sees overreads
            std::string error;
            gdi::Surface s;
            int w = 0, h = 0;
            std::vector<uint32_t> argb;
            // The two decoders have different outputs, so both sets are declared above and the
            // file's ending picks which is used.
            const bool ok = icon ? gdi::DecodeIco(prefix.data(), prefix.size(), w, h, argb, error)
                                 : gdi::DecodeBmp(prefix.data(), prefix.size(), s, error);
            EXPECT_FALSE(ok) << name << " cut at " << cut;
            EXPECT_FALSE(error.empty()) << name << " cut at " << cut;
        }
    }
}

TEST(DecodeIco, MaskAndAlphaDecideWhatIsSeeThrough) {
    // 2 x 1 pictures: the left pixel opaque red, the right one clear.
    const Bytes mask = {0x40, 0, 0, 0};
    struct Case {
        const char* name;
        Bytes file;
    };
    // The mask byte 0x40 has bits 0, 1: left kept, right clear. The file with alpha carries a mask
    // of zeros, which would make both pixels opaque, so a clear right pixel proves that alpha won.
    // When each alpha byte is zero the mask takes over, and the left pixel must still come out
    // with alpha 0xFF.
    const Case cases[] = {
        {"4 bpp with mask", [&] {
             Bytes rows = {0x10, 0, 0, 0};
             rows.insert(rows.end(), mask.begin(), mask.end());
             return Ico({2, 1, 4, {0, kRed}}, rows);
         }()},
        {"32 bpp with alpha", Ico({2, 1, 32, {}}, {0, 0, 0xFF, 0xFF, 0, 0xFF, 0, 0, 0, 0, 0, 0})},
        {"32 bpp without alpha uses the mask", [&] {
             Bytes rows = {0, 0, 0xFF, 0, 0, 0xFF, 0, 0};
             rows.insert(rows.end(), mask.begin(), mask.end());
             return Ico({2, 1, 32, {}}, rows);
         }()},
    };
    for (const Case& c : cases) {
        int w = 0, h = 0;
        std::vector<uint32_t> argb;
        std::string error;
        ASSERT_TRUE(gdi::DecodeIco(c.file.data(), c.file.size(), w, h, argb, error)) << c.name << ": " << error;
        ASSERT_EQ(w, 2);
        ASSERT_EQ(h, 1);
        EXPECT_EQ(argb[0], 0xFF000000u | kRed) << c.name;
        // Just the alpha is checked, since the colour of a clear pixel doesn't matter here.
        EXPECT_EQ(argb[1] >> 24, 0u) << c.name;
    }
}

TEST(DecodeIco, RejectsBrokenFilesWithAMessageThatSaysWhy) {
    // The layout is 22 bytes of directory, a 40-byte header, 8 of colour table, 4 of row and 4 of
    // mask, 78 in total. The offsets patched below depend on it.
    const Bytes good = Ico({2, 1, 4, {0, kRed}}, {0x10, 0, 0, 0, 0x40, 0, 0, 0});
    auto changed = [&](size_t at, unsigned char value) {
        Bytes b = good;
        // Using at() makes a wrong offset throw instead of writing outside the file.
        b.at(at) = value;
        return b;
    };
    Bytes png = good;
    // The signature overwrites the start of the image at offset 22. The hex escape ends at P,
    // which isn't a hex digit, so exactly four characters are copied.
    std::copy_n("\x89PNG", 4, png.begin() + 22);
    struct Case {
        const char* name;
        Bytes file;
        const char* message;
    };
    // Byte 2 is the file type and byte 4 the image count. Byte 14 is the low byte of the image
    // size: 0xFF claims 255 bytes where 56 remain. Byte 8 of the DIB header is the low byte of the
    // doubled height, so 1 makes it odd.
    const Case cases[] = {
        {"empty", {}, "not an icon file"},
        {"a bitmap", Bmp({}, Bytes(16, 0)), "not an icon file"},
        {"a cursor", changed(2, 2), "not an icon file"},
        {"no images", changed(4, 0), "holds no images"},
        {"directory cut off", Prefix(good, 12), "first directory entry is cut off"},
        {"image past the end", changed(14, 0xFF), "goes past the end of the file"},
        {"PNG image", png, "stored as PNG"},
        {"odd header height", changed(22 + 8, 1), "twice the image height"},
        {"mask cut off", Ico({2, 1, 4, {0, kRed}}, {0x10, 0, 0, 0}), "transparency mask is cut off"},
    };
    for (const Case& c : cases) {
        int w = 0, h = 0;
        std::vector<uint32_t> argb;
        std::string error;
        EXPECT_FALSE(gdi::DecodeIco(c.file.data(), c.file.size(), w, h, argb, error)) << c.name;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
    }
}
