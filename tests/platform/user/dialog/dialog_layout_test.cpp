// Dialog units and the layout of templates in pixels.
#include "platform/user/dialog/dialog_template.h"

#include <gtest/gtest.h>

namespace {

using namespace user::dialog;

// A horizontal unit is a quarter of the base width and a vertical one an eighth of the base
// height. With 8 by 16 both come to 2 pixels; with 7 by 15, 3 units are 3 * 7 / 4 = 5.25 across
// and 3 * 15 / 8 = 5.625 down, giving 5 and 6.
TEST(DialogUnits, ScaleByTheBaseUnitsRoundingToNearest) {
    BaseUnits classic{8, 16}, odd{7, 15};
    struct Case {
        BaseUnits base;
        int units, x, y;
    } cases[] = {
        {classic, 1, 2, 2}, {classic, -3, -6, -6}, {classic, 120, 240, 240},
        {odd, 3, 5, 6},      // 5.25 and 5.625
        {odd, 2, 4, 4},      // 3.5 rounds up, 3.75
        {odd, -2, -4, -4},   // halves away from zero
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UnitsToPixelsX(c.units, c.base), c.x) << c.units;
        EXPECT_EQ(UnitsToPixelsY(c.units, c.base), c.y) << c.units;
    }
    BaseUnits system = SystemBaseUnits();
    EXPECT_EQ(system.x, 8);
    EXPECT_EQ(system.y, 16);
}

TEST(DialogLayout, TheDisplayTemplateInPixels) {
    const DialogResource* display = FindDialogResource("display");
    ASSERT_NE(display, nullptr);
    DialogLayout layout = LayOutTemplate(*display, {8, 16});
    EXPECT_EQ(layout.caption, "Display");
    EXPECT_EQ(layout.client.left, 118);
    EXPECT_EQ(layout.client.top, 38);
    EXPECT_EQ(layout.client.width(), 240);
    EXPECT_EQ(layout.client.height(), 324);
    // The indexes below rely on the layout keeping the controls in template order.
    ASSERT_EQ(layout.controls.size(), 25u);
    const ControlLayout& ground = layout.controls.front();
    EXPECT_EQ(ground.className, "STATIC");
    EXPECT_EQ(ground.id, -1);
    // 163 units at 2 pixels each: two pixels more than the client's 324, so a control is not cut
    // to the client area.
    EXPECT_EQ(ground.rect.height(), 326);
    const ControlLayout& picture = layout.controls[13];
    EXPECT_EQ(picture.className, "BorBtn");
    EXPECT_EQ(picture.id, 105);
    EXPECT_EQ(picture.rect.left, 86);
    EXPECT_EQ(picture.rect.top, 178);
    EXPECT_EQ(picture.rect.width(), 64);
    EXPECT_EQ(layout.controls.back().text, "Lighting");
}

}  // namespace
