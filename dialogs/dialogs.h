// The modeless settings dialogs and the help command.
#pragma once

#include "platform/win16.h"

BOOL DISPLAYDIALOGPROC(HWND hDlg, UINT iMessage, WPARAM wParam, LPARAM lParam);
BOOL PHYSICSDIALOGPROC(HWND hDlg, UINT iMessage, WPARAM wParam, LPARAM lParam);
BOOL ABOUTDIALOGPROC(HWND hDlg, UINT iMessage, WPARAM wParam, LPARAM lParam);
void ShowHelpIndex();
