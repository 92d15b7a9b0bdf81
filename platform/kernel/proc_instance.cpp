// Procedure instances: in this layer a procedure is callable as it is.
#include "platform/win16.h"

DLGPROC MakeProcInstance(DLGPROC proc, HINSTANCE) { return proc; }

void FreeProcInstance(DLGPROC) {}
