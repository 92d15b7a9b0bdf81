// Message boxes: modal, one OK button, shown by the backend.
#include "platform/backends/backend.h"
#include "platform/win16.h"

int16_t MessageBox(HWND, LPCSTR text, LPCSTR caption, UINT) {
    platform::CurrentBackend().messageBox(caption ? caption : "", text ? text : "");
    return IDOK;
}
