// Icons and cursors. An icon resource is an .ico file whose first image is decoded
// into ARGB pixels for the desktop window. The only cursor is the arrow.
#include "platform/user/icon.h"

#include "platform/gdi/image_files.h"
#include "platform/kernel/handle_table.h"
#include "platform/win16.h"

#include <cctype>
#include <map>
#include <string>

namespace user {
namespace {

constexpr HICON kStockIcon = 1;
constexpr HCURSOR kArrowCursor = 1;

kernel::HandleTable<IconImage>& Icons() {
    static kernel::HandleTable<IconImage> table(0x0002);
    return table;
}

std::map<std::string, HICON>& IconsByName() {
    static std::map<std::string, HICON> names;
    return names;
}

}  // namespace

void ShowIconOnDesktop(platform::WindowId id, HICON icon) {
    if (const IconImage* image = icon == kStockIcon ? nullptr : Icons().get(icon))
        platform::CurrentBackend().setIcon(id, image->width, image->height, image->argb);
}

}  // namespace user

HICON LoadIcon(HINSTANCE, LPCSTR name) {
    if (!name || reinterpret_cast<uintptr_t>(name) <= 0xFFFF) return user::kStockIcon;
    // Resource names are matched without regard to case; so is the cache of loaded icons.
    std::string key = name;
    for (char& c : key) c = char(std::toupper(static_cast<unsigned char>(c)));
    auto& names = user::IconsByName();
    if (auto it = names.find(key); it != names.end()) return it->second;
    size_t size = 0;
    const unsigned char* bytes = FindIconResource(name, &size);
    auto image = std::make_unique<user::IconImage>();
    std::string error;
    if (!bytes || !gdi::DecodeIco(bytes, size, image->width, image->height, image->argb, error)) return 0;
    HICON h = user::Icons().add(std::move(image));
    names[key] = h;
    return h;
}

HCURSOR LoadCursor(HINSTANCE, LPCSTR) { return user::kArrowCursor; }
