// The dialog templates as the window manager finds and reads them.
#include "platform/win16.h"
#include "resources/resource_ids.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Returns the first control with this id. The result is a reference, so something must come back
// even on a miss: the test is marked failed and carries on with the first control. The template
// must therefore hold at least one control.
const DialogItemResource& Item(const DialogResource& dialog, int16_t id) {
    for (const DialogItemResource& item : dialog.items)
        if (item.id == id) return item;
    ADD_FAILURE() << "no control " << id << " in " << dialog.name;
    return dialog.items.front();
}

// Keeps a control when it has any bit of the mask. As the result is a set, controls that share an
// id, such as several IDC_STATIC labels, show up as one entry.
std::set<int16_t> IdsWithStyle(const DialogResource& dialog, DWORD style) {
    std::set<int16_t> ids;
    for (const DialogItemResource& item : dialog.items)
        if (item.style & style) ids.insert(item.id);
    return ids;
}

}  // namespace

TEST(DialogTemplates, AreFoundByNameInAnyCase) {
    struct Case {
        const char* name;
        const char* caption;  // null: no such template
    };
    // "displa" and "displays" pin down that the whole name must match, neither a prefix nor a
    // longer word.
    const Case cases[] = {
        {"display", "Display"}, {"DISPLAY", "Display"}, {"Physics", "Physics"},
        {"about", "About"},     {"ZELPH", nullptr},     {"displa", nullptr},
        {"displays", nullptr},  {"", nullptr},
    };
    for (const Case& c : cases) {
        const DialogResource* dialog = FindDialogResource(c.name);
        if (!c.caption) {
            EXPECT_EQ(dialog, nullptr) << c.name;
            continue;
        }
        // Stops the test here on a miss, because the next lines read through the pointer.
        ASSERT_NE(dialog, nullptr) << c.name;
        EXPECT_STREQ(dialog->caption, c.caption);
        EXPECT_EQ(dialog->style, DWORD(WS_POPUP | WS_VISIBLE | WS_CAPTION));
    }
}

TEST(DialogTemplates, ControlsAreVisibleChildrenWithDistinctIds) {
    for (const char* name : {"DISPLAY", "PHYSICS", "ABOUT"}) {
        const DialogResource& dialog = *FindDialogResource(name);
        std::set<int16_t> ids;
        for (const DialogItemResource& item : dialog.items) {
            // Masking with both bits and comparing with both means each must be set; other style
            // bits are ignored.
            EXPECT_EQ(item.style & (WS_CHILD | WS_VISIBLE), DWORD(WS_CHILD | WS_VISIBLE)) << name << " " << item.id;
            ASSERT_NE(item.text, nullptr);
            // IDC_STATIC marks controls nobody addresses, so it may repeat within a template.
            if (item.id != IDC_STATIC) {
                EXPECT_TRUE(ids.insert(item.id).second) << name << " repeats id " << item.id;
            }
        }
    }
    EXPECT_EQ(FindDialogResource("DISPLAY")->items.size(), 25u);
    EXPECT_EQ(FindDialogResource("PHYSICS")->items.size(), 9u);
    EXPECT_EQ(FindDialogResource("ABOUT")->items.size(), 2u);
}

// Tab and the arrow keys follow these marks.
TEST(DialogTemplates, TabStopsAndGroupsAreWhereTheKeyboardNeedsThem) {
    const DialogResource& display = *FindDialogResource("DISPLAY");
    EXPECT_EQ(IdsWithStyle(display, WS_TABSTOP),
              (std::set<int16_t>{IDC_DONE, IDC_PIN_RIGHT, IDC_PIN_TOP, IDC_PIN_LEFT, IDC_PIN_BOTTOM}));
    std::set<int16_t> groups;
    for (const DialogItemResource& item : display.items)
        if (item.style & WS_GROUP) groups.insert(item.id);
    EXPECT_EQ(groups, (std::set<int16_t>{IDC_PERSP_LABEL, IDC_STATIC}));
    // The set above folds the four pin labels into one IDC_STATIC entry, so they are counted one
    // by one here. A group mark on another static text would fail the text check.
    int pinLabels = 0;
    for (const DialogItemResource& item : display.items)
        if (item.style & WS_GROUP && item.id == IDC_STATIC) {
            EXPECT_STREQ(item.text, "pin");
            ++pinLabels;
        }
    EXPECT_EQ(pinLabels, 4);
    EXPECT_EQ(IdsWithStyle(*FindDialogResource("PHYSICS"), WS_TABSTOP), (std::set<int16_t>{IDC_DEFAULTS, IDC_DONE}));
    EXPECT_EQ(IdsWithStyle(*FindDialogResource("ABOUT"), WS_TABSTOP), (std::set<int16_t>{IDC_OK}));
}

// Each pin box sits on its own side of the mesh picture.
TEST(DialogTemplates, PinBoxesSitOnTheSidesOfTheMeshPicture) {
    const DialogResource& display = *FindDialogResource("DISPLAY");
    const DialogItemResource& picture = Item(display, IDC_MESH_PICTURE);
    EXPECT_STREQ(picture.className, "BorBtn");
    // cx and cy are a width and a height, so right and bottom lie on the far edges of the picture.
    const int left = picture.x, top = picture.y, right = picture.x + picture.cx, bottom = picture.y + picture.cy;
    struct Pin {
        int16_t id;
        char side;
    };
    for (const Pin pin :
         {Pin{IDC_PIN_RIGHT, 'r'}, Pin{IDC_PIN_TOP, 't'}, Pin{IDC_PIN_LEFT, 'l'}, Pin{IDC_PIN_BOTTOM, 'b'}}) {
        const DialogItemResource& box = Item(display, pin.id);
        EXPECT_STREQ(box.className, "BorCheck");
        // The low four bits hold the button kind as a number, not as separate flags, so they are
        // compared whole. BS_AUTOCHECKBOX is 3; testing for its bits alone would also let other
        // kinds through.
        EXPECT_EQ(box.style & 0xF, DWORD(BS_AUTOCHECKBOX));
        // The checks compare the box's centre, not its corner. The halves are cut to whole units,
        // which the tolerance of 4 below absorbs.
        const int cx = box.x + box.cx / 2, cy = box.y + box.cy / 2;
        const int middleX = (left + right) / 2, middleY = (top + bottom) / 2;
        switch (pin.side) {
            case 'r': EXPECT_NEAR(cx, right, 4); EXPECT_NEAR(cy, middleY, 4); break;
            case 'l': EXPECT_NEAR(cx, left, 4); EXPECT_NEAR(cy, middleY, 4); break;
            case 't': EXPECT_NEAR(cy, top, 4); EXPECT_NEAR(cx, middleX, 4); break;
            case 'b': EXPECT_NEAR(cy, bottom, 4); EXPECT_NEAR(cx, middleX, 4); break;
        }
    }
}

TEST(DialogTemplates, AboutPictureFillsTheDialogUnderItsOkButton) {
    const DialogResource& about = *FindDialogResource("ABOUT");
    // Relies on the order within the template: picture first, button second. The id checks below
    // confirm it.
    const DialogItemResource& picture = about.items[0];
    const DialogItemResource& ok = about.items[1];
    EXPECT_EQ(picture.id, IDC_TITLE_PICTURE);
    EXPECT_STREQ(picture.className, "BorBtn");
    EXPECT_EQ(picture.cx, about.cx);
    EXPECT_EQ(picture.cy, about.cy);
    EXPECT_EQ(ok.id, IDC_OK);
    EXPECT_STREQ(ok.text, "ok");
    // The button starts in the right half of the picture and ends within its top quarter.
    EXPECT_GT(ok.x, picture.cx / 2);
    EXPECT_LT(ok.y + ok.cy, picture.cy / 4);
}

// Scripts may name a control instead of giving its number: every name of a template is
// one of its addressed controls, and every addressed control has a name.
TEST(DialogTemplates, EveryAddressedControlHasOneNameForScripts) {
    for (const char* name : {"display", "PHYSICS", "About"}) {
        const DialogResource& dialog = *FindDialogResource(name);
        std::set<int16_t> addressed, named;
        for (const DialogItemResource& item : dialog.items)
            if (item.id != IDC_STATIC) addressed.insert(item.id);
        for (const ControlName& control : FindControlNames(name)) {
            EXPECT_TRUE(named.insert(control.id).second) << name << " names " << control.id << " twice";
            // rfind with start position 0 can match only at the very beginning, so a result of 0
            // means the name has the prefix.
            EXPECT_EQ(std::string(control.name).rfind("IDC_", 0), 0u) << control.name;
        }
        // Comparing the sets covers both directions: a name without a control and a control
        // without a name each make them differ.
        EXPECT_EQ(named, addressed) << name;
    }
    EXPECT_TRUE(FindControlNames("ZELPH").empty());
}
