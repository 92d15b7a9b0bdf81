// The module definition: name and description.
#include "platform/win16.h"

const char* const gszModuleName = "QUORVEX";
const char* const gszModuleDescription = "Zelph for Windows";
