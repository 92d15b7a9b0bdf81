// Script commands for dialogs: clicks on controls, on the parts of scroll bars, and
// thumb drags, all through the mouse; and the focus given to a control as the dialog
// gives it, as assistive technology asks for it (the journal writes it down so).
#include "platform/player/script_dialog_commands.h"
#include "platform/kernel/quoted_text.h"

#include "platform/observe.h"
#include "platform/win16.h"

#include <algorithm>
#include <charconv>

namespace host {
namespace {

using Type = platform::InputEvent::Type;
using user::controls::ScrollPart;

// The whole word must be a decimal number that fits a signed 16-bit value. "12x" fails because
// parsing stops before the end, "+5" because from_chars takes no plus sign, an empty word because
// it has no digits, and 40000 because of the range check.
std::optional<int> Number(const std::string& word) {
    int value = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size() || value < -32768 || value > 32767) return std::nullopt;
    return value;
}

// A script word is tied to both a bar part and a direction, since LineUp alone does not tell
// lineup from lineleft.
struct ScrollCode {
    const char* name;
    ScrollPart part;
    bool vertical;
};

constexpr ScrollCode kScrollCodes[] = {
    {"lineup", ScrollPart::LineUp, true},        {"linedown", ScrollPart::LineDown, true},
    {"pageup", ScrollPart::PageUp, true},        {"pagedown", ScrollPart::PageDown, true},
    {"lineleft", ScrollPart::LineUp, false},     {"lineright", ScrollPart::LineDown, false},
    {"pageleft", ScrollPart::PageUp, false},     {"pageright", ScrollPart::PageDown, false},
};

// The match is exact, so the caller lowers the word first. The pointer leads into the constant
// table and stays valid; null means an unknown word.
const ScrollCode* ScrollCodeNamed(const std::string& name) {
    for (const ScrollCode& c : kScrollCodes)
        if (name == c.name) return &c;
    return nullptr;
}

// A control id as a number, or as one of the names the dialog template's controls have.
std::optional<int> ControlId(const std::string& dialog, const std::string& word) {
    // A number is taken as it is, without asking whether the template has such a control;
    // Target::find checks that when the line runs.
    if (std::optional<int> id = Number(word)) return id;
    for (const ControlName& control : FindControlNames(dialog.c_str()))
        if (kernel::SameTextIgnoringCase(control.name, word)) return control.id;
    return std::nullopt;
}

// Used only in the parse error; it is empty when the template has no named controls, and the
// message then offers just a number.
std::string ControlNameList(const std::string& dialog) {
    std::string list;
    for (const ControlName& control : FindControlNames(dialog.c_str()))
        list += (list.empty() ? "" : ", ") + std::string(control.name);
    return list;
}

// The control a line names, found when the line runs.
struct Target {
    std::string dialog;  // as the script wrote it
    // The key by which the open dialog is found; the script's own name for it serves only the
    // messages.
    std::string caption;
    int id = 0;
    std::string control;  // the id as the script wrote it, a number or a name

    // Looks the window up afresh on every call, so no handle is kept from parsing. The code after
    // each fail relies on fail not returning, here and in bar, which dereferences the view
    // straight after its check.
    HWND find(ScriptRun& run) const {
        HWND dlg = user::dialog::FindDialogByCaption(caption);
        if (!dlg) run.fail("the dialog " + dialog + " is not open");
        HWND hControl = GetDlgItem(dlg, int16_t(id));
        if (!hControl) run.fail("the dialog " + dialog + " has no control " + control);
        return hControl;
    }
    user::controls::ScrollBarView bar(ScriptRun& run, HWND hControl) const {
        auto view = user::controls::ViewOfScrollBar(hControl);
        if (!view) run.fail("control " + control + " of the dialog " + dialog + " is not a scroll bar");
        return *view;
    }
    std::string barName() const { return "the bar " + control + " of the dialog " + dialog; }
};

// The point is relative to the control's client area; ScriptRun::mouse adds the place on the
// surface. All three events are queued in one poll, so the program handles none of them before the
// last is queued.
void ClickAt(ScriptRun& run, HWND control, int x, int y) {
    run.mouse(control, Type::MouseMove, x, y);
    run.mouse(control, Type::ButtonDown, x, y, 1);
    run.mouse(control, Type::ButtonUp, x, y, 1);
}

ScriptAction ClickAction(Target target) {
    return [target](ScriptRun& run) {
        HWND control = target.find(run);
        // Only the size of the rectangle is used: a control 75 by 23 is clicked at 37, 11 wherever
        // it lies in the dialog.
        gdi::Rect r = user::Find(control)->rect;
        ClickAt(run, control, r.width() / 2, r.height() / 2);
        return true;
    };
}

ScriptAction ScrollAction(Target target, std::string codeName, ScrollCode code) {
    return [target, codeName, code](ScriptRun& run) {
        HWND control = target.find(run);
        // The thumb position is read as the line runs, because the page areas on either side of
        // the thumb change with it.
        auto [geometry, pos] = target.bar(run, control);
        // The parser knows only the word, not the kind of bar, so the direction can be checked no
        // earlier than here.
        if (geometry.vertical() != code.vertical)
            run.fail(target.barName() + (geometry.vertical()
                                             ? " is vertical: use lineup, linedown, pageup or pagedown"
                                             : " is horizontal: use lineleft, lineright, pageleft or pageright"));
        gdi::Rect part = geometry.partRect(code.part, pos);
        // An empty part has no point to click, so the run stops here instead of clicking on
        // something else.
        if (part.empty())
            run.fail(target.barName() + " has no " + codeName + " area with its thumb at " + std::to_string(pos));
        ClickAt(run, control, (part.left + part.right) / 2, (part.top + part.bottom) / 2);
        return true;
    };
}

ScriptAction DragAction(Target target, int position) {
    return [target, position](ScriptRun& run) {
        HWND control = target.find(run);
        auto [geometry, pos] = target.bar(run, control);
        if (!geometry.hasThumb()) run.fail(target.barName() + " has no thumb to drag");
        user::controls::ScrollRange range = geometry.range();
        if (position < range.min || position > range.max)
            run.fail("position " + std::to_string(position) + " lies outside the range " + std::to_string(range.min) +
                     ".." + std::to_string(range.max) + " of " + target.barName());
        // The thumb moves by whole pixels, so a bar with more positions than pixels skips some.
        int offset = geometry.offsetForPosition(position);
        // The offset is turned back into a position, and the drag goes ahead only if the same
        // number comes out; otherwise the bar would end at a neighbouring position without a word.
        if (geometry.positionAtOffset(offset) != position)
            run.fail("position " + std::to_string(position) + " cannot be reached by dragging the thumb of " +
                     target.barName() + "; the nearest are " + std::to_string(geometry.positionAtOffset(offset - 1)) +
                     " and " + std::to_string(geometry.positionAtOffset(offset)));
        // The thumb is held at its middle, and the same grab is added at both ends so that it
        // cancels out. With the track starting at 16, a thumb of length 10 starting at 40 and an
        // offset of 60, the press is at 45 and the release at 81: the thumb moves 36, to 76, which
        // is 16 + 60.
        int grab = geometry.thumbLength() / 2;
        int fromX, fromY, toX, toY;
        // pointAlong turns a distance along the bar into x and y, so one path serves vertical and
        // horizontal bars.
        geometry.pointAlong(geometry.thumbStart(pos) + grab, fromX, fromY);
        geometry.pointAlong(geometry.trackStart() + offset + grab, toX, toY);
        run.mouse(control, Type::MouseMove, fromX, fromY);
        run.mouse(control, Type::ButtonDown, fromX, fromY, 1);
        run.mouse(control, Type::MouseMove, toX, toY);
        run.mouse(control, Type::ButtonUp, toX, toY, 1);
        return true;
    };
}

// The focus counts as the line's input: the next line waits for the following poll.
ScriptAction FocusAction(Target target) {
    return [target](ScriptRun& run) {
        // SetFocus queues no event, so sent is set by hand; without it the driver would run the
        // next line in the same poll.
        SetFocus(target.find(run));
        run.sent = true;
        return true;
    };
}

// The general usage text is set first and replaced by a narrower one when the dialog or the
// control is unknown. A wrong verb, scroll code, position or word count falls through to the end
// and keeps the general text.
std::optional<ScriptAction> ParseDialog(const ScriptArgs& args, std::string& expected) {
    expected = "\"dialog NAME click ID\", \"dialog NAME focus ID\", \"dialog NAME scroll ID CODE\" or "
               "\"dialog NAME drag ID POSITION\", "
               "with NAME the name of a dialog (such as Display), ID a control id (a number or a name such as "
               "IDC_STEREO), CODE one of lineup, "
               "linedown, pageup, pagedown, lineleft, lineright, pageleft, pageright";
    const auto& w = args.words;
    if (w.size() < 3) return std::nullopt;
    const DialogResource* dialog = FindDialogResource(w[0].c_str());
    if (!dialog) {
        expected = "the name of a dialog (such as Display) after \"dialog\", not " + kernel::Quoted(w[0]);
        return std::nullopt;
    }
    std::optional<int> id = ControlId(w[0], w[2]);
    if (!id) {
        std::string names = ControlNameList(w[0]);
        expected = "a control of the dialog " + w[0] + " after " + kernel::Quoted(w[1]) + ": a number" +
                   (names.empty() ? "" : " or one of " + names) + "; not " + kernel::Quoted(w[2]);
        return std::nullopt;
    }
    // A template without a caption gives an empty string, as a std::string must not be built from
    // a null pointer.
    Target target{w[0], dialog->caption ? dialog->caption : "", *id, w[2]};
    std::string verb = Lower(w[1]);
    if (verb == "click" && w.size() == 3) return ClickAction(target);
    if (verb == "focus" && w.size() == 3) return FocusAction(target);
    if (verb == "scroll" && w.size() == 4) {
        std::string codeName = Lower(w[3]);
        const ScrollCode* code = ScrollCodeNamed(codeName);
        if (code) return ScrollAction(target, codeName, *code);
    }
    // Only the 16-bit range is checked here; the bar's own range is known once the dialog is open,
    // so DragAction checks that.
    if (verb == "drag" && w.size() == 4)
        if (std::optional<int> position = Number(w[3])) return DragAction(target, *position);
    return std::nullopt;
}

}  // namespace

std::map<std::string, ScriptParser> DialogScriptCommands() { return {{"dialog", ParseDialog}}; }

// A template without a caption also gives nothing, since the caption is what finds the window. The
// returned function searches at each call, so the dialog may be opened after the script is read.
std::optional<std::function<HWND()>> FindScriptDialog(const std::string& name) {
    const DialogResource* dialog = FindDialogResource(name.c_str());
    if (!dialog || !dialog->caption) return std::nullopt;
    std::string caption = dialog->caption;
    return [caption] { return user::dialog::FindDialogByCaption(caption); };
}

}  // namespace host
