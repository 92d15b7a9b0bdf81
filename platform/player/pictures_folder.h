// Where F12 saves its pictures: the user's pictures folder as the desktop names it
// (`xdg-user-dir PICTURES`), else ~/Pictures, else the current directory.
#pragma once

#include <filesystem>

namespace host {

// An existing folder, whole from the root; empty where there is no folder (the page) or
// the current directory cannot be told.
std::filesystem::path PicturesFolder();

}  // namespace host
