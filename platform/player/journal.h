// The journal: every user action of a run written down as a script, the commands
// --script reads with the waits between them ("frames N", and "polls N" where input came
// after other work of a frame), the clock where it decides something ("clock MS"), and
// "and" before input that arrived together, and "modifiers" where input came with other
// modifiers than its key lines hold. Replaying it gives the same messages at the same
// frames, so the same pictures frame for frame. It is written compactly: the clock only
// where a press or a waiting timer reads it, and no move of a pointer that did not move
// (the desktop drops those itself).
//
// What it hears: the raw input of the layer's own desktop (pointer and keys at desktop
// points, the screen's size), and every other event that reaches the pump from the
// backend or from a script (window events, and all input where a window manager draws
// the frames), and a focus that its source gives a dialog's control during a poll (an
// accessibility action's). A script's own actions are written down as they replay.
#pragma once

#include "platform/observe.h"

#include <memory>
#include <string>

namespace host {

// Starts the journal, and the session clock it writes down. Before the backend is made,
// so that the desktop's first screen size is heard.
void StartJournal();
bool JournalStarted();
// Puts the journal in front of the input driver (which may be null).
std::unique_ptr<user::InputDriver> JournalInput(std::unique_ptr<user::InputDriver> inner);
// A line of the page's own controls (its bar's Help) or of the player's (a zoom asked
// for) for the poll under way, given before the input of that poll's driver or by a
// script's line: `index` is the number of the poll's events that came before it.
void JournalPageLine(const std::string& line, size_t index);
// The journal so far, with the frames that have passed since its last line.
std::string JournalText();
// The journal reached the most a script may hold (kMaxScriptBytes) and took nothing more:
// it replays the session up to there.
bool JournalFull();

}  // namespace host
