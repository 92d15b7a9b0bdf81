// Input from the desktop made into messages: keys with their virtual-key codes and
// auto-repeat, the mouse to the window under the pointer, and window events.
#pragma once

#include "platform/backend.h"

namespace user {

// Turns one desktop event into the messages it stands for (or gives it to the menu).
void TranslateInput(const platform::InputEvent& e);
bool KeyIsDown(uint16_t vk);
// True when the Alt key was just released without another key pressed since it went down.
bool AltReleasedAlone();

}  // namespace user
