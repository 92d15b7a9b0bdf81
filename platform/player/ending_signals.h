// Signals that would end the process (SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1 and the
// others whose default is to end it) end the run as closing the main window does: the
// pump gets a quit request, the program cleans up, a recording is finished, the journal
// written, and the exit status is 128 + the signal. A second signal ends the process at
// once, removing any output that was not finished.
#pragma once

#include "platform/observe.h"

#include <memory>

namespace host {

// Installs the handlers; input of the run comes from `inner` (a script, or none), and a
// caught signal adds the quit request to it.
std::unique_ptr<user::InputDriver> CatchEndingSignals(std::unique_ptr<user::InputDriver> inner);

// The first signal that asked the run to end, 0 when none did.
int EndingSignal();

// Paths of unfinished output files, removed when the process is ended at once. Both are
// safe to call while a signal may arrive.
void RememberUnfinishedFile(const char* path);
void ForgetUnfinishedFile(const char* path);

}  // namespace host
