// The layer's help viewer: one ordinary top-level window beside its owner, run by the
// program's own message loop. WinHelp opens it; tests and scripts look at it here.
#pragma once

#include "platform/help/help_source.h"
#include "platform/help/help_viewer_state.h"

namespace help {

// Shows the document at the topic of that id (at its index when it has none): in the open
// viewer, or in a new one placed beside the owner's top-level window. Returns the
// viewer's window, or 0 if it cannot be made.
HWND ShowHelpViewer(HWND owner, HelpDocument doc, std::string_view topic = {});
void CloseHelpViewer();

}  // namespace help
