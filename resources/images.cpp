// The bitmaps and the icon: .bmp and .ico files of resources/, embedded at build time.
#include "platform/win16.h"
#include "resources/embedded.h"
#include "resources/resource_ids.h"

namespace {

struct BitmapFile {
    int id;
    const char* file;
};
const BitmapFile bitmaps[] = {
    {IDB_TITLE, "bitmap1101.bmp"},  // the About dialog's title picture
    {IDB_MESH, "bitmap1105.bmp"},   // the mesh picture of the Display dialog
};

struct IconFile {
    const char* name;
    const char* file;
};
const IconFile icons[] = {
    {"ZELPH", "zelph.ico"},
};

}  // namespace

const unsigned char* FindBitmapResource(int id, size_t* size) {
    for (const BitmapFile& bitmap : bitmaps)
        if (bitmap.id == id) return FindEmbeddedFile(bitmap.file, size);
    *size = 0;
    return nullptr;
}

const unsigned char* FindIconResource(const char* name, size_t* size) {
    for (const IconFile& icon : icons)
        if (name && lstrcmpi(icon.name, name) == 0) return FindEmbeddedFile(icon.file, size);
    *size = 0;
    return nullptr;
}
