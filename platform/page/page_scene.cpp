// The scene of the page's session, for a Share whose journal would make too long an
// address: a script that makes the scene again from the start, through the menu, the
// dialogs and the pointer as a person does, with the model, the mesh, the display mode,
// the pins, the perspective, the physics, the pan and the zoom of the session, the
// dialogs open that are open, and the animation started afresh (and held where the
// player holds it). The program's state comes through its read-only door, ReadProgramState.
#include "platform/player/player.h"
#include "platform/observe.h"
#include "platform/user/dialog/dialog_template.h"
#include "platform/win16.h"
#include "resources/resource_ids.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

// Where every run starts: the mesh, the zoom and the pan, and the Physics bars' positions.
constexpr int kStartRows = 15, kStartCols = 15, kStartPerspective = 25, kStartGap = 10, kStartPan = -100;
constexpr int kStartSpring = 800, kStartDamp = 200;
// The Original model takes at least this mesh when it is chosen.
constexpr int kOriginalRows = 15, kOriginalCols = 17;
// The Physics bars stand for 0.0 to 0.2 in 1000 steps.
constexpr double kPhysicsScale = 5000;
// Where the pointer zooms and pans in the main window's client area.
constexpr const char* kZoomPoint = " 10 10";

// A dialog's scroll bar, as the program steps what it sets: by `line` for an arrow and
// `page` for a page area (none: the bar has none), kept within its range; `thumb` when
// its thumb sets the value too.
struct Bar {
    const char* dialog;
    const char* name;
    int id;
    int line, page;
    int low, high;
    bool thumb;
    const char* lessLine;
    const char* lessPage;
    const char* moreLine;
    const char* morePage;
};

constexpr Bar kRows{"Display", "IDC_ROW_SCROLL", IDC_ROW_SCROLL, 1, 0, 3, 100, false, "linedown", "", "lineup", ""};
constexpr Bar kCols{"Display", "IDC_COL_SCROLL", IDC_COL_SCROLL, 1, 0, 3, 100, false, "linedown", "", "lineup", ""};
constexpr Bar kPerspective{"Display", "IDC_PERSP_SCROLL", IDC_PERSP_SCROLL, 5, 10, 5, 100, true,
                           "lineleft", "pageleft", "lineright", "pageright"};
constexpr Bar kSpring{"Physics", "IDC_SPRING_SCROLL", IDC_SPRING_SCROLL, 20, 120, 0, 1000, true,
                      "lineleft", "pageleft", "lineright", "pageright"};
constexpr Bar kDamp{"Physics", "IDC_DAMP_SCROLL", IDC_DAMP_SCROLL, 20, 120, 0, 1000, true,
                    "lineleft", "pageleft", "lineright", "pageright"};

struct Pin {
    const char* name;
    bool free;
};

// The positions a drag of the bar's thumb can leave it at: one for each pixel of its track,
// as the dialog's template lays the bar out.
std::vector<int> ThumbPositions(const Bar& bar) {
    using user::dialog::LayOutTemplate;
    const DialogResource* dialog = FindDialogResource(bar.dialog);
    if (!bar.thumb || !dialog) return {};
    for (const user::dialog::ControlLayout& control : LayOutTemplate(*dialog, user::dialog::SystemBaseUnits()).controls) {
        if (control.id != bar.id) continue;
        user::controls::ScrollBarGeometry geometry(control.rect.width(), control.rect.height(),
                                                   (control.style & SBS_VERT) != 0, {bar.low, bar.high});
        std::vector<int> positions;
        for (int offset = 0; offset <= geometry.room(); ++offset) positions.push_back(geometry.positionAtOffset(offset));
        return positions;
    }
    return {};
}

class Scene {
public:
    explicit Scene(const ProgramState& state) : s_(state) {}

    void add(std::string line) { text_ += line + "\n"; }

    // The lines that bring a bar from where it stands to `to`: its page areas and arrows,
    // after a drag of its thumb to a position from which they reach it where they cannot
    // from the start.
    void setBar(const Bar& bar, int from, int to) {
        int linesPerPage = bar.page ? bar.page / bar.line : 0;
        // The clicks from a start: on the page areas, then the arrows.
        auto clicks = [&](int start) {
            int lines = std::abs(to - start) / bar.line, pages = linesPerPage ? lines / linesPerPage : 0;
            return std::pair{pages, lines - pages * linesPerPage};
        };
        // The fewest clicks, a drag counted as one, from where the arrows reach `to`.
        auto cost = [&](int start) {
            auto [pages, lines] = clicks(start);
            return std::pair{(to - start) % bar.line != 0, (start != from) + pages + lines};
        };
        int start = from;
        for (int position : ThumbPositions(bar))
            if (cost(position) < cost(start)) start = position;
        std::string prefix = std::string("dialog ") + bar.dialog + " ";
        if (start != from) add(prefix + "drag " + bar.name + " " + std::to_string(start));
        bool less = to < start;
        auto [pages, lines] = clicks(start);
        for (int i = 0; i < pages; ++i) add(prefix + "scroll " + bar.name + " " + (less ? bar.lessPage : bar.morePage));
        for (int i = 0; i < lines; ++i) add(prefix + "scroll " + bar.name + " " + (less ? bar.lessLine : bar.moreLine));
    }

    void click(const char* dialog, const char* control) { add(std::string("dialog ") + dialog + " click " + control); }

    // The model first: Original raises the mesh to what its drivers need.
    void model() {
        if (s_.originalModel) add("menu Options/Original");
    }

    void display() {
        int rows = s_.originalModel ? std::max(kStartRows, kOriginalRows) : kStartRows;
        int cols = s_.originalModel ? std::max(kStartCols, kOriginalCols) : kStartCols;
        const Pin pins[] = {{"IDC_PIN_TOP", !s_.topPinned}, {"IDC_PIN_BOTTOM", !s_.bottomPinned},
                            {"IDC_PIN_LEFT", !s_.leftPinned}, {"IDC_PIN_RIGHT", !s_.rightPinned}};
        bool pinsChanged = false;
        for (const Pin& pin : pins) pinsChanged = pinsChanged || pin.free;
        if (!s_.displayOpen && s_.rows == rows && s_.cols == cols && s_.perspective == kStartPerspective &&
            !s_.stereo && !s_.lighting && !pinsChanged)
            return;
        add("menu Display");
        setBar(kRows, rows, s_.rows);
        setBar(kCols, cols, s_.cols);
        setBar(kPerspective, kStartPerspective, s_.perspective);
        if (s_.stereo) click("Display", "IDC_STEREO");
        if (s_.lighting) click("Display", "IDC_LIGHTING");
        for (const Pin& pin : pins)
            if (pin.free) click("Display", pin.name);
        if (!s_.displayOpen) click("Display", "IDC_DONE");
    }

    void physics() {
        int spring = int(std::lround(s_.springConst * kPhysicsScale)), damp = int(std::lround(s_.dampFactor * kPhysicsScale));
        if (!s_.physicsOpen && spring == kStartSpring && damp == kStartDamp) return;
        add("menu Physics");
        setBar(kSpring, kStartSpring, spring);
        setBar(kDamp, kStartDamp, damp);
        if (!s_.physicsOpen) click("Physics", "IDC_DONE");
    }

    // The middle button dragged by the pan's distance from the start.
    void pan() {
        int dx = int16_t(s_.panX - kStartPan), dy = int16_t(s_.panY - kStartPan);
        if (dx == 0 && dy == 0) return;
        std::string to = " " + std::to_string(dx) + " " + std::to_string(dy);
        add("mouse down middle 0 0");
        add("mouse move" + to);
        add("mouse up middle" + to);
    }

    // The zoom moves a step each frame a button is held while the animation runs; a second
    // Run starts the mesh afresh.
    void animation() {
        if (s_.running) add("menu Run");
        if (s_.running && s_.zoom != kStartGap) {
            std::string button = s_.zoom < kStartGap ? "left" : "right";
            add("mouse down " + button + kZoomPoint);
            add("frames " + std::to_string(std::abs(s_.zoom - kStartGap)));
            add("mouse up " + button + kZoomPoint);
            add("menu Run");
        }
        if (host::Paused()) add("key press pause");
    }

    void about() {
        if (s_.aboutOpen) add("menu About");
    }

    const std::string& text() const { return text_; }

private:
    const ProgramState s_;
    std::string text_ = "# Zelph scene: the settings of a shared session, started afresh\n";
};

}  // namespace

extern "C" {

// The scene of the session as it stands, for the page's Share.
EMSCRIPTEN_KEEPALIVE const char* zelph_scene() {
    Scene scene(ReadProgramState());
    scene.model();
    scene.display();
    scene.physics();
    scene.pan();
    scene.animation();
    scene.about();
    static std::string text;
    text = scene.text();
    return text.c_str();
}

}  // extern "C"
