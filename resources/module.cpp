// The module definition: name and description.
#include "platform/user/resource.h"

const char* const gszModuleName = "QUORVEX";
const char* const gszModuleDescription = "Zelph for Windows";
