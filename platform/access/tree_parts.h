// The parts of the tree's building: each kind of window adds its nodes after its own
// window node, with ids made from that node's and rectangles on the desktop.
#pragma once

#include "platform/access/access.h"
#include "platform/user/window.h"

#include <string>
#include <string_view>
#include <vector>

namespace accessibility {

using Nodes = std::vector<Node>;

// A node below `parent`, in the same top-level window, with the id parent/tail.
Node ChildOf(const Node& parent, Role role, std::string_view tail);
// A rectangle of a top-level window's surface, in desktop coordinates.
gdi::Rect OnDesktop(const user::Window& top, const gdi::Rect& inSurface);
// A tag and a number: "w12", "c107".
std::string Numbered(std::string_view tag, long number);
// The text without the blanks around it.
std::string Trimmed(std::string_view text);

// The window's menu bar and its open popup (menu_nodes.cpp).
void AddMenu(Nodes& out, const user::Window& top, const Node& window);
// A dialog's controls in template order (dialog_nodes.cpp).
void AddControls(Nodes& out, const user::Window& dialog, const Node& window);
// The help viewer's buttons and its topic (help_nodes.cpp).
void AddHelpViewer(Nodes& out, const user::Window& viewer, const Node& window);

}  // namespace accessibility
