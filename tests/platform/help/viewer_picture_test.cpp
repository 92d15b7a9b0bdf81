// The viewer on the index, pixel for pixel against its reference (tests/reference/), and
// saved for the docs: ZELPH_PICTURES_DIR chooses where it goes (docs/images for the docs).
#include "tests/platform/help/viewer_driver.h"

#include "platform/player/png_file.h"
#include "tests/support/reference_picture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

TEST(HelpViewerPicture, TheIndexMatchesItsReference) {
    const char* dir = std::getenv("ZELPH_PICTURES_DIR");
    std::filesystem::path folder = dir ? dir : std::string(ZELPH_BINARY_DIR) + "/pictures";
    std::filesystem::create_directories(folder);
    AskForHelp(MakeMainWindow(), "quorvex.hlp");
    EXPECT_TRUE(reference::MatchesReference(PresentedViewer(), "help-index.png"));
    std::string error;
    EXPECT_TRUE(host::WritePng(PresentedViewer(), (folder / "help-viewer.png").string(), error)) << error;
}
