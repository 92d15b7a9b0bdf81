// The posted-message queue and the quit flag behind PeekMessage and GetMessage.
#pragma once

#include "platform/win16.h"

namespace user {

// The first queued message for the filter window (or its children) in [first, last].
bool TakePosted(MSG& msg, HWND filter, UINT first, UINT last, bool remove);
// The pending quit message, if PostQuitMessage was called and the range allows it.
bool TakeQuit(MSG& msg, UINT first, UINT last, bool remove);
// Queues a message built from input: it keeps its own time and pointer position.
void PostInput(const MSG& msg);
// Queues a message to be taken next (characters translated from the key just taken).
void PostNext(const MSG& msg);
void DiscardMessagesFor(HWND hwnd);
// True when msg lies in [first, last], 0 to 0 meaning every message.
bool InRange(UINT msg, UINT first, UINT last);

}  // namespace user
