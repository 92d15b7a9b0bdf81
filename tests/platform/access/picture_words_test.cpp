// The main window's picture in words, following what the menu and the dialogs change.
#include "render/view.h"
#include "tests/platform/access/tree_checks.h"
#include "tests/support/program_run.h"

#include <gtest/gtest.h>

namespace {

using namespace accesstest;

// Finds the picture by the end of its id, so the caller needs no window. It returns a copy of the
// name, since the tree lasts no longer than the loop.
std::string PictureNodeName() {
    for (const Node& n : Now())
        if (n.id.ends_with("/picture")) return n.name;
    // No picture in the tree gives an empty name, which cannot match a description.
    return "";
}

TEST(PictureWords, FollowTheRunTheModelAndTheDisplay) {
    RunProgram({
        [] {
            EXPECT_EQ(accessibility::DescribePicture(false),
                      "Not started, Tolvane model, 15 by 15 nodes, Mono, zoom 10 of 50, perspective 25, "
                      "all edges pinned");
            // The node's name must be the same sentence that DescribePicture gives, not a second
            // wording.
            EXPECT_EQ(PictureNodeName(), accessibility::DescribePicture(false));
        },
        "menu Run",
        [] {
            EXPECT_EQ(accessibility::DescribePicture(false),
                      "Running, Tolvane model, 15 by 15 nodes, Mono, zoom 10 of 50, perspective 25, "
                      "all edges pinned");
            // The argument alone turns Running into Paused; the run itself goes on, as the later
            // steps still read Running.
            EXPECT_EQ(accessibility::DescribePicture(true),
                      "Paused, Tolvane model, 15 by 15 nodes, Mono, zoom 10 of 50, perspective 25, "
                      "all edges pinned");
        },
        "menu Options/Original",
        "menu Display",
        "dialog Display click IDC_STEREO",
        "dialog Display scroll IDC_PERSP_SCROLL lineright",
        "dialog Display scroll IDC_ROW_SCROLL lineup",
        [] {
            // Original sets 17 columns, the arrow up takes rows from 15 to 16, and the arrow right
            // takes the perspective from 25 to 30.
            EXPECT_EQ(accessibility::DescribePicture(false),
                      "Running, Original model, 16 by 17 nodes, Stereo, zoom 10 of 50, perspective 30, "
                      "all edges pinned");
        },
        "dialog Display click IDC_LIGHTING",
        "mouse down right 100 100",
        "frames 3",
        "mouse up right 100 100",
        [] {
            // The zoom starts at 10 and its growth over the frames is not fixed here, so the
            // sentence is built from gap itself.
            ASSERT_GT(gap, 10) << "the right button zooms in while held";
            EXPECT_EQ(accessibility::DescribePicture(false),
                      "Running, Original model, 16 by 17 nodes, Lighting, zoom " + std::to_string(gap) +
                          " of 50, perspective 30, all edges pinned");
        },
    });
}

// The pins as the boxes leave them, freed one after another.
TEST(PictureWords, NameThePinnedEdges) {
    // Makes a step that compares the end of the sentence. It keeps the bare pointer, which is fine
    // for the string literals passed below.
    auto pins = [](const char* words) {
        return [words] {
            // The cut depends on the opening perspective of 25 and on the edges coming last in the
            // sentence.
            std::string picture = accessibility::DescribePicture(false), before = "perspective 25, ";
            EXPECT_EQ(picture.substr(picture.find(before) + before.size()), words);
        };
    };
    // Covers each form of the wording: a list of three, a pair, one edge in the singular and none.
    // The last click pins the left edge again, so the words must also follow a box being checked.
    RunProgram({
        "menu Display",
        "dialog Display click IDC_PIN_TOP",
        pins("bottom, left and right edges pinned"),
        "dialog Display click IDC_PIN_BOTTOM",
        pins("left and right edges pinned"),
        "dialog Display click IDC_PIN_LEFT",
        pins("right edge pinned"),
        "dialog Display click IDC_PIN_RIGHT",
        pins("no edge pinned"),
        "dialog Display click IDC_PIN_LEFT",
        pins("left edge pinned"),
    });
}

}  // namespace
