// Pictures in the page: a PNG that the browser encodes and offers as a download, named
// after the file's last part (F12 and a script's screenshots).
#include "platform/page/page.h"
#include "platform/backends/web/rgba.h"
#include "platform/player/png_file.h"

#include <string>

namespace host {

bool WritePng(const gdi::Surface& surface, const gdi::Rect& area, const std::string& path, std::string& error) {
    gdi::Rect part = area.intersect(surface.bounds());
    if (part.empty()) {
        error = "cannot write " + path + ": the picture is empty";
        return false;
    }
    std::string name = path.substr(path.find_last_of('/') + 1);
    if (name.empty()) {
        error = "cannot write " + path + ": a picture needs a file name";
        return false;
    }
    const std::vector<uint8_t>& rgba = platform::web::ToRgba(surface, part);
    zelph_page_download_png(rgba.data(), part.width(), part.height(), name.c_str());
    return true;
}

bool WritePng(const gdi::Surface& surface, const std::string& path, std::string& error) {
    return WritePng(surface, surface.bounds(), path, error);
}

}  // namespace host
