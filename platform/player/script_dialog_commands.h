// The dialog commands of scripts, each done with the mouse as a person would:
//
//   dialog Display click 203         a click at the middle of the control
//   dialog Display focus 110         the focus given to the control as the dialog gives it
//   dialog Display scroll 110 lineup a click on that arrow or page area of a scroll bar:
//                                    lineup, linedown, pageup, pagedown (vertical bars),
//                                    lineleft, lineright, pageleft, pageright (horizontal)
//   dialog Physics drag 200 333      the thumb pressed, moved to where 333 lies, let go
//   screenshot Display shot.png      the dialog's client area
//
// NAME is the name of a dialog template (Display, Physics, About) and ID a control id,
// a number or one of the template's control names (dialog Display click IDC_STEREO),
// both checked when the script is read; that the dialog is open and has the control is
// checked when the line runs.
#pragma once

#include "platform/player/script.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace host {

std::map<std::string, ScriptParser> DialogScriptCommands();

// The open dialog made from the template NAME names, for the screenshot command;
// nothing when NAME names no dialog template.
std::optional<std::function<HWND()>> FindScriptDialog(const std::string& name);

}  // namespace host
