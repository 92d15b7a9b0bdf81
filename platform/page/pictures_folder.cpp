// The page offers each picture as a download: there is no folder to choose.
#include "platform/player/pictures_folder.h"

namespace host {

std::filesystem::path PicturesFolder() { return {}; }

}  // namespace host
