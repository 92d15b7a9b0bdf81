// Where F12 saves its pictures: the user's pictures folder as the desktop names it
// (`xdg-user-dir PICTURES`), else ~/Pictures, else the current directory.
#pragma once

#include <filesystem>

namespace host {

// An existing folder; empty for the current directory.
std::filesystem::path PicturesFolder();

}  // namespace host
