// Files of resources/ embedded in the executable at build time.
#pragma once

#include <cstddef>

// The bytes of the embedded file with that name (e.g. "zelph.ico"), or null.
const unsigned char* FindEmbeddedFile(const char* name, size_t* size);
