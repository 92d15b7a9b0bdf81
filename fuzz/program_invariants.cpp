/*
 * Compares the program's process-wide variables with what its windows, bars and drawn lines show,
 * and words the first mismatch as a sentence. Frames are checked only after WatchFrames: its
 * observer gathers the lines drawn into hMemDC in `watch`, with a copy of the state taken at the
 * first of them. BrokenInvariant tests the plain ranges, then the dialogs, the labels and last the
 * gathered frame, whose check also readies `watch` for the next one. BarValue and WrongStep work
 * as a pair around one press on a bar, both through the rule that RuleOf picks.
 */
#include "fuzz/program_invariants.h"

#include "platform/observe.h"
#include "render/render.h"
#include "render/view.h"
#include "resources/resource_ids.h"
#include "shell/open_dialogs.h"
#include "shell/shell.h"
#include "shell/surfaces.h"
#include "sim/sim.h"

#include <cmath>
#include <cstring>
#include <cstdio>
#include <sstream>
#include <vector>

namespace fuzz {
namespace {

// Both ends belong to the range. A NaN fails the comparisons and so counts as outside.
template <typename T>
bool Within(T value, T low, T high) {
    return value >= low && value <= high;
}

// snprintf cuts at the buffer's end; the longest label built here, with any int, stays well below
// 64 characters.
std::string Format(const char* format, int value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, format, value);
    return buf;
}

std::string ItemText(HWND dlg, int16_t id) {
    char buf[64];
    GetDlgItemText(dlg, id, buf, sizeof buf);
    return buf;
}

// A physics value as its bar stands: value x 5000.
int PhysicsPosition(double value) { return int(std::lround(value * 5000)); }

// --- the frame -------------------------------------------------------------------

struct Segment {
    int x1, y1, x2, y2;
    // Lets whole lists be compared at once, so the order of the segments and the direction of each
    // count too.
    bool operator==(const Segment&) const = default;
};

// What a frame was drawn from.
struct FrameState {
    int rows = 0, cols = 0, gap = 0, fd = 0, px = 0, py = 0, width = 0, height = 0;
    bool stereo = false, mono = false;
    std::vector<int16_t> heights;  // frame `next` of the position grid
};

// Filled by the observer of WatchFrames and consumed by WrongFrame; `drawing` tells the observer
// whether the next segment opens a new frame.
struct FrameWatch {
    bool watching = false;
    bool drawing = false;  // segments came since the last check
    FrameState state;
    bool previousMono = false;  // the frame before was Mono too: its clear left black
    std::vector<Segment> drawn;
};
FrameWatch watch;

// Copies everything by value, since the variables and the grid may change between the drawing and
// the check. With 3 rows, 4 columns and `next` 1 the heights start at element 12 of pPos.
FrameState CurrentFrameState() {
    FrameState s{numRows, numCols, gap, fd, px, py, scrnWidth, scrnHeight, bStereo != 0, !bStereo && !bColor, {}};
    const int16_t* frame = pPos + next * numRows * numCols;
    s.heights.assign(frame, frame + numRows * numCols);
    return s;
}

// The projection of node (r, c) from eye offset E, as the exact rational value truncated
// toward zero and kept to 16 bits: x = halfW + E + (X - E) fd / (fd - r), y = halfH + fd Y / (fd - r),
// with X = gap c + 20 + px and Y = height + gap r + 50 + py, both 16-bit.
void Project(const FrameState& s, int r, int c, int E, int& x, int& y) {
    int64_t X = int16_t(s.gap * c + 20 + s.px);
    int64_t Y = int16_t(s.heights[size_t(r * s.cols + c)] + s.gap * r + 50 + s.py);
    // d is never 0 here, because ExpectedSegments leaves out each segment that touches row fd; for
    // rows past fd it is negative.
    int64_t d = s.fd - r, halfW = s.width / 2, halfH = s.height / 2;
    // One division over the common denominator, so the whole sum is truncated, not each term. With
    // width 640, E -15, X 20, fd 100 and r 50: (305 * 50 + 35 * 100) / 50 = 375.
    x = int16_t(((halfW + E) * d + (X - E) * s.fd) / d);
    y = int16_t((s.fd * Y + halfH * d) / d);
}

// Every segment of the live mesh, rows outer and columns inner, the row segment before
// the column one, none touching row fd; in Stereo each from the left eye (-15), then the
// right (+15).
std::vector<Segment> ExpectedSegments(const FrameState& s) {
    // Outside Stereo the single view is the left eye's, not one from the middle.
    std::vector<int> eyes = s.stereo ? std::vector<int>{-15, 15} : std::vector<int>{-15};
    std::vector<Segment> out;
    auto add = [&](int r1, int c1, int r2, int c2) {
        for (int E : eyes) {
            Segment seg{};
            Project(s, r1, c1, E, seg.x1, seg.y1);
            Project(s, r2, c2, E, seg.x2, seg.y2);
            out.push_back(seg);
        }
    };
    // The last row and the last column of the grid get no segments: a 3 x 3 grid gives two row
    // segments and two column segments, all among its first 2 x 2 nodes.
    for (int r = 0; r <= s.rows - 2; ++r)
        for (int c = 0; c <= s.cols - 2; ++c) {
            if (c != s.cols - 2 && r != s.fd) add(r, c, r, c + 1);
            if (r != s.rows - 2 && r != s.fd && r + 1 != s.fd) add(r, c, r + 1, c);
        }
    return out;
}

// In Mono after a Mono frame: black, and the segments in white (end points excluded).
bool ShowsExactlyTheSegments(const FrameState& s, const std::vector<Segment>& segments, std::string& why) {
    user::Window* main = user::Find(hWnd);
    // True also stands for "cannot be judged": with no window, or a popup lying over the picture,
    // there is nothing to compare.
    if (!main || !main->top || user::PopupOpen(*main)) return true;
    // A client area of another size than the frame's means the window was resized after the
    // drawing, so the comparison is skipped.
    gdi::Rect client = user::ClientInSurface(*main);
    if (client.width() != s.width || client.height() != s.height || client.empty()) return true;
    // One surface for every check, cleared with memset: allocating and filling 64 MiB a
    // frame in the instrumented build took longer than the frame itself.
    static gdi::Surface fresh;
    // Allocated again only when the size changes; the memset below does the clearing either way.
    if (fresh.width != s.width || fresh.height != s.height) fresh = gdi::Surface(s.width, s.height, 0);
    std::memset(fresh.pixels.data(), 0, fresh.pixels.size() * sizeof(uint32_t));
    fresh.touch();
    for (const Segment& seg : segments)
        gdi::DrawLine(fresh, fresh.bounds(), seg.x1, seg.y1, seg.x2, seg.y2, gdi::Rgb(255, 255, 255));
    const gdi::Surface& shown = platform::Headless().window(main->top->backendId)->presented;
    // The client area must lie wholly inside the presented picture, or the row pointers below
    // would run past its pixels.
    if (client.intersect(shown.bounds()) != client) return true;
    // Row by row with memcmp, which costs little even in the instrumented build: a window
    // of 4096 pixels a side is compared in milliseconds, pixel by pixel it took a second.
    for (int y = 0; y < s.height; ++y) {
        // The presented picture also holds what surrounds the client area, so its rows are stepped
        // by its own width and the client offset is added.
        const uint32_t* shownRow = shown.pixels.data() + size_t(client.top + y) * shown.width + client.left;
        if (std::memcmp(shownRow, fresh.pixels.data() + size_t(y) * s.width, size_t(s.width) * 4) == 0) continue;
        // Reached only for a row that differs, to find the first wrong pixel for the message.
        for (int x = 0; x < s.width; ++x)
            if (shownRow[x] != fresh.at(x, y)) {
                std::ostringstream out;
                out << "the window shows " << std::hex << shown.at(client.left + x, client.top + y) << std::dec
                    << " at (" << x << ", " << y << ") where a fresh render of the frame has " << std::hex
                    << fresh.at(x, y);
                why = out.str();
                return false;
            }
    }
    return true;
}

// Checks the gathered frame once and lets the next segment open a new one. A check has to come
// between two frames: without it the segments of both would land in one list, under the state of
// the first.
std::string WrongFrame() {
    if (!watch.drawing) return "";
    watch.drawing = false;
    std::vector<Segment> expected = ExpectedSegments(watch.state);
    std::string why;
    // The old value is needed below, while the new one is stored before any return, so that a
    // mismatch leaves it up to date as well.
    bool previousMono = watch.previousMono;
    watch.previousMono = watch.state.mono;
    if (watch.drawn != expected) {
        std::ostringstream out;
        out << "the frame drew " << watch.drawn.size() << " segments where the projection gives "
            << expected.size();
        // Only the first differing segment is named; when one list is merely a prefix of the
        // other, the two counts are the whole message.
        for (size_t i = 0; i < std::min(watch.drawn.size(), expected.size()); ++i)
            if (!(watch.drawn[i] == expected[i])) {
                const Segment &a = watch.drawn[i], &b = expected[i];
                out << "; segment " << i << " is (" << a.x1 << ", " << a.y1 << ")-(" << a.x2 << ", " << a.y2
                    << ") where the projection gives (" << b.x1 << ", " << b.y1 << ")-(" << b.x2 << ", " << b.y2
                    << ")";
                break;
            }
        return out.str();
    }
    // The pixel comparison comes last, after the segments are known to match, since it redraws the
    // picture.
    if (watch.state.mono && previousMono && !ShowsExactlyTheSegments(watch.state, expected, why)) return why;
    return "";
}

// --- the dialogs -----------------------------------------------------------------

struct DialogFlag {
    // Pointers to the program's own variables, so that a check reads them as they stand at that
    // moment.
    const char* caption;
    const int16_t* exists;
    const HWND* handle;
};

std::string WrongDialogFlag() {
    const DialogFlag dialogs[] = {{"Display", &bDisplayDialogExists, &hDisplayDlg},
                                  {"Physics", &bPhysicsDialogExists, &hPhysicsDlg},
                                  {"About", &bAboutDialogExists, &hAboutDlg}};
    for (const DialogFlag& d : dialogs) {
        HWND shown = user::dialog::FindDialogByCaption(d.caption);
        // Fails both ways: a flag set without a dialog, and a dialog without its flag. The handle
        // is compared only while the dialog is shown, so what it holds after closing does not
        // matter.
        if (bool(*d.exists) != (shown != 0))
            return std::string("the ") + d.caption + " flag is " + std::to_string(*d.exists) + " but the dialog is " +
                   (shown ? "open" : "not open");
        if (shown && shown != *d.handle) return std::string("the ") + d.caption + " handle is not the open dialog's";
    }
    return "";
}

// Gathers the wanted texts of the open dialogs first and compares them at the end; a thumb out of
// place returns at once, before any label is read.
std::string WrongLabel() {
    struct Label {
        HWND dlg;
        int16_t id;
        std::string want;
    };
    std::vector<Label> labels;
    if (bDisplayDialogExists && IsWindow(hDisplayDlg)) {
        labels.push_back({hDisplayDlg, IDC_ROW_LABEL, Format(" rows: %d", numRows)});
        labels.push_back({hDisplayDlg, IDC_COL_LABEL, Format(" cols: %d", numCols)});
        labels.push_back({hDisplayDlg, IDC_PERSP_LABEL, Format(" perspective: %d", fd)});
        if (int thumb = GetScrollPos(GetDlgItem(hDisplayDlg, IDC_PERSP_SCROLL), SB_CTL); thumb != fd)
            return "the perspective thumb stands at " + std::to_string(thumb) + " with fd " + std::to_string(fd);
    }
    if (bPhysicsDialogExists && IsWindow(hPhysicsDlg)) {
        // The label truncates to hundredths while the bar stands at the rounded position: 0.036
        // shows as 3 and puts the thumb at 180.
        labels.push_back({hPhysicsDlg, IDC_SPRING_LABEL, Format("Spring Constant: %d  ", int(springConst * 100))});
        labels.push_back({hPhysicsDlg, IDC_DAMP_LABEL, Format("Damp Factor: %d  ", int(dampFactor * 100))});
        const std::pair<int16_t, double> bars[] = {{IDC_SPRING_SCROLL, springConst}, {IDC_DAMP_SCROLL, dampFactor}};
        for (auto [id, value] : bars)
            if (int thumb = GetScrollPos(GetDlgItem(hPhysicsDlg, id), SB_CTL); thumb != PhysicsPosition(value))
                return "the physics bar " + std::to_string(id) + " stands at " + std::to_string(thumb) +
                       " with the value " + std::to_string(value);
    }
    for (const Label& l : labels)
        if (std::string shown = ItemText(l.dlg, l.id); shown != l.want)
            return "label " + std::to_string(l.id) + " shows \"" + shown + "\" where its variable gives \"" + l.want + "\"";
    return "";
}

// The steps of the parts, line up/left, page up/left, (thumb), page down/right, line
// down/right, and the range the value is kept in.
struct BarRule {
    // Indexed by the part number that WrongStep gets; the thumb's entry is only a placeholder.
    int step[5];
    int lo, hi;
};
// Up means more here, the reverse of the two bars below.
constexpr BarRule kCountBar = {{+1, +5, 0, -5, -1}, 3, 100};          // rows and columns
constexpr BarRule kPerspectiveBar = {{-5, -10, 0, +10, +5}, 5, 100};
// In bar positions, not physics values: 1000 stands for 0.2, a line step of 20 for 0.004.
constexpr BarRule kPhysicsBar = {{-20, -120, 0, +120, +20}, 0, 1000};

// Needs the dialog's flag as well as its handle, so a handle left from a closed dialog matches
// nothing. BarValue tells the kinds of bar apart by the address returned.
const BarRule* RuleOf(HWND bar) {
    user::Window* w = user::Find(bar);
    if (!w) return nullptr;
    HWND dlg = GetParent(bar);
    if (dlg == hDisplayDlg && bDisplayDialogExists) {
        if (w->id == IDC_ROW_SCROLL || w->id == IDC_COL_SCROLL) return &kCountBar;
        if (w->id == IDC_PERSP_SCROLL) return &kPerspectiveBar;
    }
    if (dlg == hPhysicsDlg && bPhysicsDialogExists && (w->id == IDC_SPRING_SCROLL || w->id == IDC_DAMP_SCROLL))
        return &kPhysicsBar;
    return nullptr;
}

}  // namespace

void WatchFrames() {
    watch = {};
    watch.watching = true;
    gdi::ObserveLines([](HDC dc, int x1, int y1, int x2, int y2) {
        // Lines drawn into other contexts, such as a control's, are no part of the frame.
        if (dc != hMemDC || !watch.watching) return;
        if (!watch.drawing) {
            watch.drawing = true;
            watch.drawn.clear();
            // Taken at the first segment, because by the time of the check the program may have
            // moved on to other values.
            watch.state = CurrentFrameState();
        }
        watch.drawn.push_back({x1, y1, x2, y2});
    });
}

// Drops the half-gathered frame too, so nothing carries over to a later watch.
void StopWatchingFrames() {
    gdi::ObserveLines({});
    watch = {};
}

// Physics values come back as bar positions, the unit of kPhysicsBar's steps, so WrongStep can add
// a step to them directly.
std::optional<int> BarValue(HWND bar) {
    const BarRule* rule = RuleOf(bar);
    if (!rule) return std::nullopt;
    int16_t id = user::Find(bar)->id;
    if (rule == &kCountBar) return id == IDC_ROW_SCROLL ? numRows : numCols;
    if (rule == &kPerspectiveBar) return fd;
    return PhysicsPosition(id == IDC_SPRING_SCROLL ? springConst : dampFactor);
}

std::string WrongStep(HWND bar, int part, int before, int after) {
    const BarRule* rule = RuleOf(bar);
    if (!rule || part < 0 || part > 4 || part == 2) return "";
    // A step that would leave the range stops at its end: 98 rows and a page up give 100, not 103;
    // fd 8 and a line up give 5, not 3.
    int want = std::clamp(before + rule->step[part], rule->lo, rule->hi);
    if (after == want) return "";
    return "a press on part " + std::to_string(part) + " of bar " + std::to_string(user::Find(bar)->id) +
           " moved its value from " + std::to_string(before) + " to " + std::to_string(after) + ", not to " +
           std::to_string(want);
}

// The chain stops at the first broken rule, so a frame stays gathered and unchecked when an
// earlier rule fails. `live` is subtracted only where it is the larger, as both counts are
// unsigned.
std::string BrokenInvariant(size_t liveBefore) {
    std::ostringstream out;
    size_t live = gdi::LiveObjectCount();
    if (!Within<int>(gap, 1, 50)) out << "gap is " << gap << ", outside 1..50";
    else if (!Within<int>(numRows, 3, 100)) out << "numRows is " << numRows << ", outside 3..100";
    else if (!Within<int>(numCols, 3, 100)) out << "numCols is " << numCols << ", outside 3..100";
    else if (!Within<int>(fd, 5, 100)) out << "fd is " << fd << ", outside 5..100";
    else if (bStereo && bColor) out << "bStereo and bColor are both set";
    else if (!Within(springConst, 0.0, 0.2)) out << "springConst is " << springConst << ", outside 0..0.2";
    else if (!Within(dampFactor, 0.0, 0.2)) out << "dampFactor is " << dampFactor << ", outside 0..0.2";
    else if (!Within<int>(cur, 0, 1) || cur + next != 1) out << "cur is " << cur << " and next " << next;
    else if (!Within<int>(mouseState, 0, 3)) out << "mouseState is " << mouseState << ", outside 0..3";
    else if (live > liveBefore + kMaxProgramObjects)
        out << live - liveBefore << " GDI objects are alive, more than " << kMaxProgramObjects;
    else if (std::string flag = WrongDialogFlag(); !flag.empty()) out << flag;
    else if (std::string label = WrongLabel(); !label.empty()) out << label;
    else if (std::string frame = WrongFrame(); !frame.empty()) out << frame;
    return out.str();
}

}  // namespace fuzz
