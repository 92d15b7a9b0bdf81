// Input a test queues for the pump's next poll, given through the layer's one way in for
// synthetic input (user::SetInputDriver), so it goes the way a person's input goes.
#pragma once

#include "platform/observe.h"

// An event for a window, in its surface's coordinates.
void QueueInput(const platform::InputEvent& e);
// A pointer or key event in desktop coordinates, given to the layer's own desktop (as a
// backend without a window manager gives it) when there is one.
void QueueInputOnDesktop(const platform::InputEvent& e);
