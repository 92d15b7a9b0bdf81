// The Help command: the help file at its index, in the platform's help viewer.
#include "dialogs/dialogs.h"
#include "shell/shell.h"

void ShowHelpIndex() { WinHelp(hWnd, "quorvex.hlp", HELP_INDEX, 0); }
