// The page's side of the accessibility tree (platform/access): at each look for input the
// page's player looks at the tree again and hands it, as JSON, to the page's mirror
// (page_access.js) when it changed or when the actions the mirror asked for are done;
// the mirror's actions come back through zelph_access_act.
#include "platform/page/page_access.h"

#include "platform/page/page.h"
#include "platform/observe.h"

#include <emscripten.h>

#include <cstdio>
#include <string>
#include <string_view>

namespace page {
namespace {

using accessibility::Action;
using accessibility::Node;
using accessibility::State;

// By the enums' order.
constexpr const char* kStateNames[] = {"focused", "focusable", "disabled", "checked",   "haspopup", "expanded",
                                       "selected", "vertical", "offscreen", "active", "modal"};
static_assert(std::size(kStateNames) == size_t(State::Count));
constexpr const char* kActionNames[] = {"focus",         "press",     "toggle", "select", "increment", "decrement",
                                        "pageincrement", "pagedecrement", "follow", "close"};
static_assert(std::size(kActionNames) == size_t(Action::Count));

void Quote(std::string& out, std::string_view text) {
    out += '"';
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    out += '"';
}

void Field(std::string& out, const char* name, std::string_view text) {
    out += ",\"";
    out += name;
    out += "\":";
    Quote(out, text);
}

void Field(std::string& out, const char* name, long number) {
    out += ",\"";
    out += name;
    out += "\":" + std::to_string(number);
}

template <size_t N, class Bits>
void Names(std::string& out, const char* name, const Bits& bits, const char* const (&names)[N]) {
    out += ",\"";
    out += name;
    out += "\":[";
    bool first = true;
    for (size_t i = 0; i < N; ++i) {
        if (!bits[i]) continue;
        if (!first) out += ',';
        Quote(out, names[i]);
        first = false;
    }
    out += ']';
}

void AddNode(std::string& out, const Node& n) {
    out += "{\"id\":";
    Quote(out, n.id);
    Field(out, "parent", n.parent);
    Field(out, "role", accessibility::RoleName(n.role));
    Field(out, "name", n.name);
    Field(out, "description", n.description);
    Field(out, "valueText", n.valueText);
    Field(out, "shortcut", n.shortcut);
    if (n.hasValue) Field(out, "value", n.value);
    if (n.hasRange) {
        Field(out, "min", n.min);
        Field(out, "max", n.max);
    }
    Names(out, "states", n.states, kStateNames);
    Names(out, "actions", n.actions, kActionNames);
    out += ",\"rect\":[" + std::to_string(n.rect.left) + "," + std::to_string(n.rect.top) + "," +
           std::to_string(n.rect.right) + "," + std::to_string(n.rect.bottom) + "]}";
}

// The program's state beside the tree, for what the page says of the picture's changes.
void AddProgramState(std::string& out, bool paused) {
    ProgramState s = ReadProgramState();
    out += ",\"state\":{\"running\":" + std::string(s.running ? "true" : "false") +
           ",\"paused\":" + (paused ? "true" : "false") + ",\"original\":" + (s.originalModel ? "true" : "false");
    Field(out, "rows", s.rows);
    Field(out, "cols", s.cols);
    Field(out, "mode", s.stereo ? "Stereo" : s.lighting ? "Lighting" : "Mono");
    out += '}';
}

std::string Json(const accessibility::Snapshot& seen, bool waiting, bool paused) {
    std::string out = "{\"changes\":" + std::to_string(seen.changes) + ",\"waiting\":" + (waiting ? "true" : "false");
    AddProgramState(out, paused);
    out += ",\"nodes\":[";
    for (size_t i = 0; i < seen.nodes.size(); ++i) {
        if (i) out += ',';
        AddNode(out, seen.nodes[i]);
    }
    out += "]}";
    return out;
}

}  // namespace

void TellAccessTree(bool paused) {
    static bool told = false;
    static uint64_t toldChanges = 0;
    static bool toldWaiting = false;
    const accessibility::Snapshot& seen = accessibility::LookAgain(paused);
    bool waiting = accessibility::ActionsWaiting();
    if (told && seen.changes == toldChanges && waiting == toldWaiting) return;
    told = true;
    toldChanges = seen.changes;
    toldWaiting = waiting;
    zelph_page_access_tree(Json(seen, waiting, paused).c_str());
}

}  // namespace page

extern "C" {

// Carries out the mirror's action (a name of kActionNames) on the node with that id; 0 when
// there is no such node or action, or the node does not take it.
EMSCRIPTEN_KEEPALIVE int zelph_access_act(const char* id, const char* action) {
    for (size_t i = 0; i < std::size(page::kActionNames); ++i)
        if (std::string_view(action) == page::kActionNames[i]) return accessibility::Act(id, accessibility::Action(i)) ? 1 : 0;
    return 0;
}

}  // extern "C"
