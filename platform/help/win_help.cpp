// WinHelp: the program's way into the help viewer. The index (HELP_INDEX, which is also
// the contents command) opens the named file; HELP_QUIT closes the viewer. Help files
// here have no numbered contexts, so other commands are declined.
#include "platform/help/help_viewer.h"

BOOL WinHelp(HWND owner, LPCSTR file, UINT command, DWORD) {
    switch (command) {
    case HELP_INDEX: {
        help::HelpDocument doc = help::OpenHelpDocument(file ? file : "");
        bool shown = doc.ok;
        return help::ShowHelpViewer(owner, std::move(doc)) && shown;
    }
    case HELP_QUIT:
        help::CloseHelpViewer();
        return TRUE;
    default:
        return FALSE;
    }
}
