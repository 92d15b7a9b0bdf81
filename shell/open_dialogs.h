// The modeless dialogs. The main window opens each (its procedure instance, its window
// and its open flag) unless its flag is set; the dialog clears its flag when its own
// button closes it. While a flag is set the message loop offers that dialog its
// messages first.
#pragma once

#include "platform/win16.h"

extern DLGPROC lpfnPhysicsDialogProc;
extern DLGPROC lpfnDisplayDialogProc;
extern DLGPROC lpfnAboutDialogProc;
extern HWND hPhysicsDlg;
extern HWND hDisplayDlg;
extern HWND hAboutDlg;
extern int16_t bPhysicsDialogExists;
extern int16_t bDisplayDialogExists;
extern int16_t bAboutDialogExists;
